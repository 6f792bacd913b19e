/*
 * Writes and reads signed, scrambled module files. Packing signs the source together with its
 * versioned name, puts the signature in front and scrambles the whole. Reading goes the other way:
 * the caller undoes the scrambling with the same version and salt, then openModuleFile() hands out
 * the source only if the signature holds. The version's text enters both key and message, so both
 * sides must use the same version.
 */
#include "data/FormulaFile.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "runtime/numbers.h"

namespace formula {
namespace {

std::uint32_t startKey(double version, std::uint32_t salt) {
  std::uint32_t hash = 2166136261u;
  for (const char c : runtime::numberToText(version)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // Zero comes up when the salt equals the hash.
  const std::uint32_t key = hash ^ salt;
  // xorshift never leaves 0.
  return key != 0 ? key : 0x9E3779B9u;
}

// Shift widths and their order belong to the file format; a change makes packed files unreadable.
std::uint32_t nextKey(std::uint32_t key) {
  key ^= key << 13;
  key ^= key >> 17;
  key ^= key << 5;
  return key;
}

// The newline parts name and source: without it, version 1 with source "2x" and version 12 with
// "x" would give the same message.
std::string signedMessage(std::string_view source, double version) {
  std::string message = moduleFileName(version);
  message += '\n';
  message.append(source);
  return message;
}

// sodium_init() returns 1 when already started, so repeated calls are fine.
void initSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

template <std::size_t N>
bool fromHex(std::string_view hex, std::array<unsigned char, N>& out) {
  if (hex.size() != 2 * N) return false;
  std::size_t written = 0;
  return sodium_hex2bin(out.data(), N, hex.data(), hex.size(), nullptr, &written, nullptr) == 0 && written == N;
}

struct KeyPair {
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
  // Also runs when an exception unwinds the caller, wiping the secret key.
  ~KeyPair() { sodium_memzero(secretKey.data(), secretKey.size()); }
};

void keyPairOfSeed(std::string_view secretSeedHex, KeyPair& pair) {
  initSodium();
  std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
  if (!fromHex(secretSeedHex, seed)) throw std::invalid_argument("the signing seed is not 64 hex digits");
  crypto_sign_seed_keypair(pair.publicKey.data(), pair.secretKey.data(), seed.data());
  sodium_memzero(seed.data(), seed.size());
}

}  // namespace

static_assert(SIGNATURE_BYTES == crypto_sign_BYTES);

std::string moduleFileName(double version) { return "Formula_" + runtime::numberToText(version); }

std::string scrambleWords(std::string_view bytes, double version, std::uint32_t salt) {
  std::string out(bytes);
  std::uint32_t key = startKey(version, salt);
  // Ten bytes give 8 here: the last two stay as they are.
  const std::size_t whole = out.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4) {
    key = nextKey(key);
    for (std::size_t b = 0; b < 4; ++b) {
      // High byte first: key 0x11223344 gives 0x11 for b = 0 and 0x44 for b = 3.
      const auto keyByte = static_cast<unsigned char>(key >> (8 * (3 - b)));
      out[i + b] = static_cast<char>(static_cast<unsigned char>(out[i + b]) ^ keyByte);
    }
  }
  return out;
}

OpenedModule openModuleFile(std::string_view plain, double version, std::string_view publicKeyHex) {
  initSodium();
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
  if (publicKeyHex.empty()) return {false, {}, "no public key is configured for formula modules"};
  if (!fromHex(publicKeyHex, publicKey)) return {false, {}, "the configured public key is not 64 hex digits"};
  // Guards the substr() and the 64 signature bytes read below; exactly 64 bytes mean an empty
  // source.
  if (plain.size() < SIGNATURE_BYTES) return {false, {}, "the file is shorter than its signature"};
  const std::string_view source = plain.substr(SIGNATURE_BYTES);
  const std::string message = signedMessage(source, version);
  const auto* signature = reinterpret_cast<const unsigned char*>(plain.data());
  if (crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size(), publicKey.data()) != 0) {
    return {false, {}, "the signature does not match"};
  }
  return {true, std::string(source), {}};
}

std::string packModuleFile(std::string_view source, double version, std::string_view secretSeedHex,
                           std::uint32_t salt) {
  KeyPair pair;
  keyPairOfSeed(secretSeedHex, pair);
  const std::string message = signedMessage(source, version);
  std::string plain(SIGNATURE_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(plain.data()), nullptr,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       pair.secretKey.data());
  plain.append(source);
  return scrambleWords(plain, version, salt);
}

// Returns the first line that is neither blank nor a # comment, without its trailing blanks.
std::string signingSeedOfKeyFile(std::string_view text) {
  while (!text.empty()) {
    // Without a newline, find() gives npos and the rest is the last line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') return std::string(line);
  }
  throw std::invalid_argument("the key file holds no key");
}

std::string publicKeyOfSeed(std::string_view secretSeedHex) {
  KeyPair pair;
  keyPairOfSeed(secretSeedHex, pair);
  // One byte more for the terminator sodium_bin2hex() writes, dropped again below.
  std::string hex(2 * pair.publicKey.size() + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), pair.publicKey.data(), pair.publicKey.size());
  hex.pop_back();
  return hex;
}

}  // namespace formula
