#pragma once
// The formula module file, written by the formula packer and read by
// QXFormulaUtil. Layout, once unscrambled:
//   64 bytes   Ed25519 detached signature
//   the rest   the module's Lua source (text)
// The signature covers "Formula_", the version's decimal text, "\n" and the
// source, so a module signed for one version is refused under another.
// Scrambling: every whole 32-bit big-endian word is XORed with a running key
// that starts from the FNV-1a hash of the version's text mixed with a salt and
// steps by xorshift32 before each word; the 0 to 3 bytes after the last whole
// word are copied. Scrambling and unscrambling are the same operation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formula {

constexpr std::size_t SIGNATURE_BYTES = 64;

// "Formula_" and the version's decimal text: the file name under rsc/res/formula/.
std::string moduleFileName(double version);

std::string scrambleWords(std::string_view bytes, double version, std::uint32_t salt);

// The source of a signed module, or why it is refused.
struct OpenedModule {
  bool ok = false;
  std::string source;
  std::string error;
};
// `plain` is the unscrambled file; `publicKeyHex` 64 hex digits.
OpenedModule openModuleFile(std::string_view plain, double version, std::string_view publicKeyHex);

// The whole scrambled file for a source, signed with the key made from the
// 32-byte seed given as 64 hex digits. Throws std::invalid_argument on a bad seed.
std::string packModuleFile(std::string_view source, double version, std::string_view secretSeedHex,
                           std::uint32_t salt);

// The public key (hex) that belongs to a secret seed (hex).
std::string publicKeyOfSeed(std::string_view secretSeedHex);

}  // namespace formula
