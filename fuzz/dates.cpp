// Date texts of the tables (downloaded packs carry them) through the
// calendar helpers, in a zone with summer time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "core/QXContext.h"
#include "core/QXGlobalFunction.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool zoned = [] {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return true;
  }();
  (void)zoned;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  QXContext game;
  QXContext::Scope current(game);
  namespace G = QXGlobalFunction;
  const double ms = G::parseDate(text);
  G::getLocalDateBySec(ms);
  G::getFormatTime(ms / 1000);
  G::toFormatTime(ms / 1000);
  G::getTollgateMedal(static_cast<std::int32_t>(size), text);
  G::analysisBattleReplayUrlDataString(text, ":");
  const std::string list[] = {std::string(text), "0-0-0-0-0"};
  G::getMaxTime(list);
  G::getMinTime(list);
  G::compareDateString("0", text, text);
  return 0;
}
