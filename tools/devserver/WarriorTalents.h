#pragma once
// The dev server's answers of the talent page, from the account state: a
// warrior's four racks ("talent1".."talent4", "talentLock1".."talentLock4":
// closed "c", locked "l", open "n") in the login's warrior objects, of which
// the quality of its kind makes the first few usable. Locking (20127) takes
// a lock point (the VIP table's allowance per warrior) and leaves at least
// one usable rack unlocked; unlocking (20130) gives it back; opening a
// closed rack (20128) costs gold and puts a talent on it; a re-roll (20129)
// draws new talents for the open racks not locked with the server's own
// random, free once the warrior's cool-down has run out (and then starting
// it again) or for gold while it runs. The cool-downs count on the server's
// clock; each login carries what is left as "refreshCountDown".
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

namespace warriortalents {

using NowMs = std::function<std::int64_t()>;

void addHandlers(HandlerTable& table, NowMs nowMs, unsigned seed);
// Before the login parts go out: each warrior's "refreshCountDown" as left on the server's clock.
void updateCountDowns(AccountState& state, std::int64_t nowMs);

// As the content's formulas give them.
int usableRacks(std::int32_t quality);
std::int32_t openGold(int openCount);
constexpr std::int32_t REFRESH_GOLD = 20;
constexpr std::int32_t REFRESH_SECONDS = 2 * 3600;

constexpr std::int32_t NOT_HELD = ProtocolErrorCode::NO_WARRIOR_OR_STATIC_DATA;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t NOT_COOLED = ProtocolErrorCode::TALENT_RANDOM_NOT_CD;
constexpr std::int32_t RACK_REFUSED = ProtocolErrorCode::WRONG_ARRAY_LENGTH;
constexpr std::int32_t NO_LOCK_POINT = ProtocolErrorCode::BUY_COUNT_IS_MAX;

}  // namespace warriortalents
