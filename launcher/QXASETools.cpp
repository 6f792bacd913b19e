/*
 * XORs bytes 0, 3, 6 and so on in place; the length never changes.
 */
#include "launcher/QXASETools.h"

std::string& QXASETools::decipherFile(std::string& bytes) {
  std::uint32_t key = kKeyStart;
  for (std::size_t i = 0; i < bytes.size(); i += kStride) {
    bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ (key & 0xFFu));
    key += kKeyStep;
  }
  return bytes;
}
