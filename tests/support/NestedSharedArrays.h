#pragma once
// AMF3 bytes of the reference bomb: A(0) = [leaf], A(n) = [A(n-1), ref A(n-1)].
// Each level costs five bytes and doubles the elements the value stands for,
// so forty levels are about 200 bytes for 2^40 leaves.
#include <cstdint>
#include <string>

namespace testsupport {

// The value as AMF3 (marker included); leafAmf is the leaf's own encoding.
inline std::string nestedSharedArrays(int levels, const std::string& leafAmf = std::string("\x04\x07", 2)) {
  std::string out;
  // Arrays enter the reference table as they start: the outermost is 0.
  for (int level = levels; level > 0; --level) out += "\x09\x05\x01";
  out += "\x09\x03\x01" + leafAmf;  // A(0), table index `levels`
  for (int level = 1; level <= levels; ++level) {
    out += '\x09';
    out += static_cast<char>((levels - level + 1) << 1);  // ref A(level - 1)
  }
  return out;
}

}  // namespace testsupport
