#pragma once
// The dev server's manor answers from the account state (the levy is
// Levy.cpp's): the inn (20045 check-in, whose guest name is the
// session's own, not the request's; 20046 tax) and the GM console (20001,
// for the scenario's game masters only: "gold N", "silver N", "notice TEXT"
// and "scroll ID [P...]" push 30033 kinds 5 and 4 to every player, "help").
#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

namespace manor {

void addHandlers(HandlerTable& table);

// Dev server only: shown as the error's number.
constexpr std::int32_t NOT_GAME_MASTER = 2503;
constexpr std::int32_t BAD_INN_HOST = 2504;

}  // namespace manor
