#pragma once
// The container of an update or chapter pack, once inflated:
//   1 byte       n, the number of entries (a byte of 0x80 or more: none)
//   n entries    1 byte L (1 to 127), L bytes of UTF-8 name, 4 bytes
//                big-endian content length D, D bytes of content
// Bytes after the last entry are ignored. A later entry of the same name
// replaces an earlier one. Every entry name must be a game file of storage
// (isGameFileName); one that is not refuses the whole pack.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ParseZip {
 public:
  // Throws PackError when the container ends before an entry does, a name
  // length is out of range, or a name is refused.
  explicit ParseZip(std::string_view inflated);

  // Entry name -> content.
  std::map<std::string, std::string> list;
};

namespace pack {

// A path relative to storage inside the game's folders ("config/", "rsc/"):
// "/" separators, no empty, "." or ".." segment, no backslash, NUL, ":" or
// control character, and no native program file (".so", the two programs).
bool isGameFileName(std::string_view name);

}  // namespace pack
