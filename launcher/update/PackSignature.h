#pragma once
// The signature of a downloaded pack: an Ed25519 detached signature, served
// beside the pack at its address + ".sig" (64 bytes), over
//   "QXPack\n" kind "\n" id "\n" version "\n" bytes
// so that a pack signed as one list entry, chapter or version is refused as
// any other. kind is "update" or "chapter".
#include <string>
#include <string_view>

namespace pack {

struct PackIdentity {
  std::string kind;
  std::string id;
  std::string version;
};

inline constexpr const char* SIGNATURE_SUFFIX = ".sig";

std::string signedMessage(const PackIdentity& identity, std::string_view bytes);

// Whether `signature` signs the pack under `publicKeyHex` (64 hex digits).
// False for an empty or malformed key.
bool verifyPackSignature(const PackIdentity& identity, std::string_view bytes, std::string_view signature,
                         std::string_view publicKeyHex);

// The 64-byte signature made with the 32-byte seed given as 64 hex digits
// (the pack builder and tests). Throws std::invalid_argument on a bad seed.
std::string signPack(const PackIdentity& identity, std::string_view bytes, std::string_view secretSeedHex);

}  // namespace pack
