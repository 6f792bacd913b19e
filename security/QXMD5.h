#pragma once
// MD5 digest (RFC 1321) of a text whose characters each count as one byte.
#include <string>
#include <string_view>

class QXMD5 {
 public:
  // Stateless, so the one shared instance holds no game state.
  static QXMD5& getInstance();

  // 32 lowercase hexadecimal digits. Each character (UTF-16 code unit of the
  // UTF-8 text) contributes its low 8 bits, as the server hashes it.
  std::string getMD5(std::string_view text) const;
};
