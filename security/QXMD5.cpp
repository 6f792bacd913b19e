#include "security/QXMD5.h"

#include <cstdint>
#include <string>

#include "runtime/md5.h"

namespace {

// Low 8 bits of every UTF-16 code unit of a UTF-8 text; a byte that starts no
// valid sequence stands for itself.
std::string lowBytesOfUnits(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b0 = static_cast<std::uint8_t>(utf8[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) {
      len = 1;
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2;
      cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3;
      cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4;
      cp = b0 & 0x07u;
    }
    bool valid = len > 0 && i + len <= utf8.size();
    for (std::size_t k = 1; valid && k < len; ++k) {
      const auto b = static_cast<std::uint8_t>(utf8[i + k]);
      if ((b & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (!valid) {
      out.push_back(static_cast<char>(b0));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      const std::uint32_t v = cp - 0x10000;
      out.push_back(static_cast<char>((0xD800 + (v >> 10)) & 0xFF));
      out.push_back(static_cast<char>((0xDC00 + (v & 0x3FF)) & 0xFF));
    } else {
      out.push_back(static_cast<char>(cp & 0xFF));
    }
    i += len;
  }
  return out;
}

}  // namespace

QXMD5& QXMD5::getInstance() {
  static QXMD5 instance;  // stateless
  return instance;
}

std::string QXMD5::getMD5(std::string_view text) const {
  return runtime::md5Hex(lowBytesOfUnits(text));
}
