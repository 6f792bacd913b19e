#pragma once
// XML over pugixml for the configuration, server list, update and chapter
// files. Parsing never processes a DTD: a DOCTYPE is skipped, entities other
// than the five predefined ones and character references stay as literal
// text, and nothing outside the given text is ever read.
#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime::xml {

class Error : public std::runtime_error {
 public:
  Error(const std::string& what, std::size_t offset);
  // Byte offset into the parsed text where parsing stopped (at most its size).
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// Parses UTF-8 text (a leading byte-order mark is skipped). Comments and
// processing instructions are dropped. Error when the text is not
// well-formed or has other than one root element.
pugi::xml_document parse(std::string_view text);

// The first element reached from `from` by following child element names:
// "config.server.ip" or "config/server/ip". A path containing "/" is split at
// "/" only, so names with dots stay reachable. An empty path gives `from`
// itself. From a document, the first name is the root element's. A null node
// when any step is missing or empty ("a..b", "a.").
pugi::xml_node find(pugi::xml_node from, std::string_view path);

// The found element's text: its direct text and CDATA children joined,
// untrimmed ("" for an element without text); std::nullopt when missing.
std::optional<std::string> text(pugi::xml_node from, std::string_view path);

// An attribute of the found element; std::nullopt when the element or the
// attribute is missing.
std::optional<std::string> attribute(pugi::xml_node from, std::string_view path, std::string_view name);

}  // namespace runtime::xml
