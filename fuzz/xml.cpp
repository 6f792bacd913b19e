// Parses arbitrary bytes as XML and walks a few paths through what parsed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pugi::xml_document doc;
  try {
    doc = runtime::xml::parse(text);
  } catch (const runtime::xml::Error& e) {
    // An offset equal to size is allowed, since the text can break off at its very end; one beyond
    // it would point outside the input.
    if (e.offset() > size) __builtin_trap();
    return 0;
  }
  pugi::xml_node root = doc.document_element();
  // The empty path and the empty step between two dots are tried too.
  for (std::string_view path : {"a", "a.b", "a/b.c", "", "a..b"}) {
    (void)runtime::xml::text(doc, path);
    (void)runtime::xml::text(root, path);
    (void)runtime::xml::attribute(root, path, "a");
  }
  return 0;
}
