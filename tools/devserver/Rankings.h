#pragma once
// The dev server's three rankings (SHOW_RANK_PANEL 20213 {"type"}): by manor
// level (0), by adventure progress (1, the login's "tollgateProgress", a
// tollgate id) and by continuous wins (2, the arena's "winCount"), over every
// scenario account and a few bots (one named with markup), highest first,
// bots ahead on a tie. Fight capacity is 120 a manor level, as the arena
// reckons it. "myRank" is the asking account's place; another type is
// refused.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace rankings {

constexpr std::int32_t MAX_ROWS = 50;

struct Ranked {
  std::string userId;
  std::string userName;
  std::int32_t manorLvl = 0;
  std::int32_t tollgateProgress = 0;
  std::int32_t continuousWin = 0;
};

using AllAccounts = std::function<std::vector<const AccountState*>()>;

// The ranking of TYPE (0..2) over the bots and ACCOUNTS, in place order.
std::vector<Ranked> ranking(std::int32_t type, const std::vector<const AccountState*>& accounts);

void addHandlers(HandlerTable& table, AllAccounts accounts);

}  // namespace rankings
