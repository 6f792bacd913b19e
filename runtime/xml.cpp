#include "runtime/xml.h"

#include <algorithm>

namespace runtime::xml {

Error::Error(const std::string& what, std::size_t offset)
    : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}

pugi::xml_document parse(std::string_view text) {
  // parse_default leaves parse_doctype off and pugixml expands no declared
  // entities, so a DTD can neither reach files nor multiply the input.
  pugi::xml_document document;
  pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    // pugixml may point one past the end when the text stops inside a tag.
    auto offset = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset)), text.size());
    throw Error(std::string("xml: ") + result.description(), offset);
  }
  // pugixml accepts several top-level elements; a document has one.
  pugi::xml_node second = document.document_element().next_sibling();
  while (second && second.type() != pugi::node_element) second = second.next_sibling();
  if (second) {
    auto offset = std::max<std::ptrdiff_t>(0, second.offset_debug());
    throw Error("xml: more than one root element", static_cast<std::size_t>(offset));
  }
  return document;
}

pugi::xml_node find(pugi::xml_node from, std::string_view path) {
  if (path.empty()) return from;
  const char separator = path.find('/') != std::string_view::npos ? '/' : '.';
  pugi::xml_node node = from;
  std::size_t start = 0;
  while (node && start <= path.size()) {
    std::size_t end = std::min(path.find(separator, start), path.size());
    std::string_view name = path.substr(start, end - start);
    pugi::xml_node next;
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element && name == child.name()) {
        next = child;
        break;
      }
    }
    node = next;
    start = end + 1;
  }
  return node;
}

std::optional<std::string> text(pugi::xml_node from, std::string_view path) {
  pugi::xml_node element = find(from, path);
  if (!element) return std::nullopt;
  std::string joined;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) joined += child.value();
  }
  return joined;
}

std::optional<std::string> attribute(pugi::xml_node from, std::string_view path, std::string_view name) {
  pugi::xml_node element = find(from, path);
  if (!element) return std::nullopt;
  for (pugi::xml_attribute attr : element.attributes()) {
    if (name == attr.name()) return std::string(attr.value());
  }
  return std::nullopt;
}

}  // namespace runtime::xml
