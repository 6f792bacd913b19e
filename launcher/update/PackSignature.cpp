/*
 * Builds and checks detached Ed25519 signatures over a message that puts a pack's identity in
 * front of its bytes. Signing and verifying both go through signedMessage, so the two sides agree
 * only while its layout stays the same. Keys and seeds arrive as hex text and pass one strict
 * decoder before libsodium sees them.
 */
#include "launcher/update/PackSignature.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace pack {

namespace {

// Succeeds only when the text fills the array exactly: a 32-byte key needs 64 digits, so an empty
// string fails on length.
template <std::size_t N>
bool fromHex(std::string_view hex, std::array<unsigned char, N>& out) {
  std::size_t written = 0;
  const char* end = nullptr;
  if (hex.size() != 2 * N) return false;
  if (sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &written, &end) != 0) return false;
  // With an end pointer given, sodium_hex2bin stops at the first character that is not hex and
  // still returns 0, so the count and the end position must be checked as well.
  return written == N && end == hex.data() + hex.size();
}

// sodium_init returns 1 when the library is already running, so calling it before every operation
// is harmless.
void initSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

// For kind "update", id "3" and version "1.0.2" the header reads QXPack, update, 3, 1.0.2, each
// ended by a newline. The bytes are appended by length, so zero bytes inside a pack are kept.
// Changing this layout invalidates every signature already made.
std::string signedMessage(const PackIdentity& identity, std::string_view bytes) {
  std::string message = "QXPack\n" + identity.kind + "\n" + identity.id + "\n" + identity.version + "\n";
  message.append(bytes);
  return message;
}

bool verifyPackSignature(const PackIdentity& identity, std::string_view bytes, std::string_view signature,
                         std::string_view publicKeyHex) {
  initSodium();
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
  // The length must be checked here, because crypto_sign_verify_detached takes no signature length
  // and reads 64 bytes regardless.
  if (signature.size() != crypto_sign_BYTES || !fromHex(publicKeyHex, publicKey)) return false;
  const std::string message = signedMessage(identity, bytes);
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                     reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                     publicKey.data()) == 0;
}

std::string signPack(const PackIdentity& identity, std::string_view bytes, std::string_view secretSeedHex) {
  initSodium();
  std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
  if (!fromHex(secretSeedHex, seed)) throw std::invalid_argument("the signing seed is not 64 hex digits");
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
  crypto_sign_seed_keypair(publicKey.data(), secretKey.data(), seed.data());
  // sodium_memzero is used because the compiler may drop an ordinary fill of a buffer that is not
  // read again.
  sodium_memzero(seed.data(), seed.size());
  const std::string message = signedMessage(identity, bytes);
  std::string signature(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(), secretKey.data());
  sodium_memzero(secretKey.data(), secretKey.size());
  return signature;
}

}  // namespace pack
