#pragma once
// What the client must know to accept a formula module: the key that signed
// it, the salt of its word scrambling, and the limits of the sandbox it runs
// in. They live here, and only here; the formula packer reads the same ones.
#include <cstddef>
#include <cstdint>
#include <string>

struct QXFormulaSettings {
  // The configuration element that holds the public key, read from the
  // installed configuration only (never from storage, where downloads land).
  static constexpr const char* PUBLIC_KEY_ELEMENT = "formulaPublicKey";

  // Ed25519 public key (64 hex digits) that every module file must be signed
  // with. No build trusts a key of its own: the start-up sets it from the
  // installed configuration, and while it is empty every module is refused.
  std::string FORMULA_PUBLIC_KEY;
  // Mixed into the running key of the word scrambling.
  std::uint32_t SCRAMBLE_SALT = 0x5A17C0DEu;
  // Lua instructions (and charged library work) one formula call, or the
  // module's own first run, may execute.
  std::int64_t INSTRUCTION_BUDGET = 1'000'000;
  // Wall time one formula call, or the module's own first run, may last.
  std::int64_t TIME_LIMIT_MS = 25;
  // Bytes the Lua state of one module may hold at once.
  std::size_t MEMORY_CAP = 16u * 1024u * 1024u;
  // Bytes of module source, which bounds its compile.
  std::size_t SOURCE_CAP = 1024u * 1024u;
};
