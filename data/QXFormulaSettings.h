#pragma once
// What the client must know to accept a formula module: the key that signed
// it, the salt of its word scrambling, and the limits of the sandbox it runs
// in. They live here, and only here; the formula packer reads the same ones.
#include <cstddef>
#include <cstdint>
#include <string>

struct QXFormulaSettings {
  // Ed25519 public key (64 hex digits) that every module file must be signed
  // with. The default is the development key, which signs sample content only;
  // a release configuration names the production key.
  std::string FORMULA_PUBLIC_KEY = "3908258915fa0adb32f8e16fb0cd20555a047cac756e262402220d79b8ac09f4";
  // Mixed into the running key of the word scrambling.
  std::uint32_t SCRAMBLE_SALT = 0x5A17C0DEu;
  // Lua instructions one formula call (or the module's own first run) may execute.
  std::int64_t INSTRUCTION_BUDGET = 1'000'000;
  // Bytes the Lua state of one module may hold at once.
  std::size_t MEMORY_CAP = 16u * 1024u * 1024u;
};
