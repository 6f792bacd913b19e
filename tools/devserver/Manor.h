#pragma once
// The dev server's manor answers from the account state: the silver levy
// (20014: silver, the hit seat and its lucky type, the levies left and the
// cool-down), clearing the levy cool-down for gold (20040), the seat channel
// (20060 joins, 20061 leaves; the server pushes 30005 to players in it at
// each window's end), the inn (20045 check-in, whose guest name is the
// session's own, not the request's; 20046 tax) and the GM console (20001,
// for the scenario's game masters only: "gold N", "silver N", "notice TEXT"
// and "scroll ID [P...]" push 30033 kinds 5 and 4 to every player, "help").
#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"
#include "tools/devserver/SeatContest.h"

namespace manor {

void addHandlers(HandlerTable& table, SeatContest& seats);

// Refusals the client's error table names for the player.
constexpr std::int32_t NO_LEVY_LEFT = ProtocolErrorCode::NO_COLLECT_COUNT;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
// Dev server only: shown as the error's number.
constexpr std::int32_t NOT_GAME_MASTER = 2503;
constexpr std::int32_t BAD_INN_HOST = 2504;
constexpr std::int32_t LEVY_SILVER = 200;
constexpr std::int32_t LEVY_COOL_SECONDS = 60;
constexpr std::int32_t COOL_DOWN_PRICE = 2;

}  // namespace manor
