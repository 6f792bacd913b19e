#pragma once
// The check that a table file's bytes are text: wholly valid UTF-8 (no
// overlong form, no surrogate, nothing past U+10FFFF, no cut sequence) and
// no NUL byte.
//
// wholeText answers yes or no for the whole buffer, 32 or 16 bytes at a time
// where the processor allows; firstFault walks the bytes one sequence at a
// time and says where the first fault lies. The two always agree: the quick
// one runs first, the slow one only to word the error of a bad file.
#include <cstddef>
#include <optional>
#include <string_view>

namespace tables {

struct TextFault {
  std::size_t at = 0;  // byte offset of the fault
  bool nul = false;    // a NUL byte, else a byte that is not UTF-8
};

bool wholeText(std::string_view bytes);

std::optional<TextFault> firstFault(std::string_view bytes);

}  // namespace tables
