#pragma once
// The dev server's account and main-scene answers: the task push after the
// login (CURRENT_TASK_INFO 30002) and on a task award, the task award
// (20047, with the new totals and the gift it grants), the level-up meeting
// request (20182), the level ranking (20213), the mail list (20214), the
// arena (20158) and the world-boss award (21006: granted only where the
// login's "bossAwardState" is 0). Battle award answers change the
// account's totals through takeTotals.
#include "tools/devserver/HandlerTable.h"

namespace account {

void addHandlers(HandlerTable& table);
// CURRENT_TASK_INFO of the account's task lines.
runtime::amf::Value taskPush(const AccountState& state);
// The totals an award answer sets ("gold", "silver", "exp", "manor_lv",
// "energy", "equipmentFragment") written into the account's login fields.
void takeTotals(AccountState& state, const runtime::amf::Value& answer);

constexpr std::int32_t NO_AWARD = 2108;
constexpr std::int32_t TASK_NOT_FINISHED = 2301;

}  // namespace account
