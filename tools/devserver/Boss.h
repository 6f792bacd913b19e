#pragma once
// The dev server's world boss, kept in the account state: the fight
// cool-down on the server's wall clock, inspires (at most 10, each priced
// as the sample formula "inspire_cost" says: 10 x (bought + 1) gold),
// clearing the cool-down (the sample "boss_battle_cooldown_gold", 20 gold),
// the fights and the damage total of the day's ranking. An ended fight sets
// the login's "bossAwardState" to 0: a rank award waits, claimed through
// Account.cpp's BOSS_FIGHT_AWARD.
//
// Windows are the content's daily-activity rows, read in the game's time
// zone (runtime::GameTimeZone, the process's zone). A start is refused
// outside every window (2101) and during the cool-down (2103); an end
// without a started fight is refused (2105); a fight still running when its
// window ends is told so (BOSS_BATTLE_COMPEL_END_COMMAND 30034, a later push
// of the start's answer). The ranking holds every
// scenario account that dealt damage and a few bots, highest first.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace boss {

struct Window {
  std::int32_t startMinute = 0;  // minutes after midnight
  std::int32_t endMinute = 0;
};

struct BossBook {
  std::vector<Window> windows;
  std::int32_t coolSeconds = 300;

  // The content's daily-activity table; throws std::runtime_error when it cannot be read.
  static BossBook fromContent(const std::filesystem::path& content);
  // A window is open at wall time MS (in the process's time zone).
  bool windowOpen(std::int64_t ms) const;
  // Milliseconds from MS to the end of the window open then (0 outside every window).
  std::int64_t msToWindowEnd(std::int64_t ms) const;
};

constexpr std::int32_t INSPIRE_MAX = 10;
std::int32_t inspirePrice(std::int32_t bought);
constexpr std::int32_t CLEAR_PRICE = 20;

using NowMs = std::function<std::int64_t()>;
using AllAccounts = std::function<std::vector<const AccountState*>()>;

void addHandlers(HandlerTable& table, std::shared_ptr<const BossBook> book, NowMs wallMs, AllAccounts accounts);

}  // namespace boss
