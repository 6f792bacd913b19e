#pragma once
// UTF-8 reading and writing shared by text layout, input rules and markup.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime::utf8 {

// Decodes the code point at `i` and moves `i` past it. A byte that does not
// start a whole valid sequence counts as one character of its own value.
std::uint32_t next(std::string_view text, std::size_t& i);

// Appends the UTF-8 form of a code point; one above U+10FFFF appends nothing.
void append(std::string& out, std::uint32_t codePoint);

// Appends as much of text as keeps out within maxSize bytes, cut before a
// character that would not fit whole; false when text was cut.
bool appendAtMost(std::string& out, std::string_view text, std::size_t maxSize);

}  // namespace runtime::utf8
