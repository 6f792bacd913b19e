// Recorded battles (of the battle and of an arena replay) and battle scripts
// from outside: any bytes are either refused with a reason or read into a
// recording whose text reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battle/replay/BattleScript.h"
#include "battle/replay/GoldenBattle.h"
#include "features/adventure/GoldenPk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (const auto battle = GoldenBattle::read(text, &why)) {
    const std::string again = battle->write();
    const auto reread = GoldenBattle::read(again, &why);
    if (!reread || reread->write() != again) std::abort();  // what is written must read back alike
  } else if (why.empty()) {
    std::abort();  // a refusal names its reason
  }
  why.clear();
  if (const auto pk = GoldenPk::read(text, &why)) {
    const std::string again = pk->write();
    const auto reread = GoldenPk::read(again, &why);
    if (!reread || reread->write() != again) std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  why.clear();
  if (!BattleScript::read(text, &why) && why.empty()) std::abort();
  return 0;
}
