#pragma once
// The dev server's account and main-scene answers: the level-up meeting
// request (20182), the level ranking (20213), the mail list (20214), the
// arena (20158) and the world-boss award (21006: granted only where the
// login's "bossAwardState" is 0). Battle award answers change the
// account's totals through takeTotals.
#include "tools/devserver/HandlerTable.h"

namespace account {

void addHandlers(HandlerTable& table);
// The totals an award answer sets ("gold", "silver", "exp", "manor_lv",
// "energy", "equipmentFragment") written into the account's login fields.
void takeTotals(AccountState& state, const runtime::amf::Value& answer);

constexpr std::int32_t NO_AWARD = 2108;

}  // namespace account
