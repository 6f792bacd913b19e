#pragma once
// The dev server's summon answers from the account state. The summon screen
// asks for the ticket count (20211; the scenario's login "summonTickets",
// else DEFAULT_TICKETS) and summons (20212 {type}): level 1, 2 or 3 costs
// 1, 3 or 5 tickets (the content's "call_reel_num") and draws as many warrior
// cards (item rows of kind 5), by a seeded draw; the cards join the login's
// "items" and the tickets stay spent. Too few tickets or another level is
// refused. The summon cards (20171 shows them, 20173 {index, cardID} takes
// one for silver, 20172 conjures new ones for gold) keep their list in the
// account; after the first 20211 of a run the three answers are also sent
// once, unasked, so that a player sees them arrive.
#include <cstdint>
#include <functional>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

namespace summon {

constexpr std::int32_t DEFAULT_TICKETS = 10;
constexpr std::int32_t priceOf(std::int32_t level) { return level == 1 ? 1 : level == 2 ? 3 : 5; }
constexpr std::int32_t TAKE_CARD_SILVER = 100;
constexpr std::int32_t CONJURE_GOLD = 10;
constexpr std::int32_t TOO_FEW_TICKETS = ProtocolErrorCode::ITEM_NOT_ENOUGH;
constexpr std::int32_t TOO_LITTLE = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t BAD_REQUEST = ProtocolErrorCode::NO_WARRIOR_OR_STATIC_DATA;

using Draw = std::function<double()>;  // uniform in [0, 1)
// CARDS: the warrior-card item ids that can be drawn (the content's, when empty).
void addHandlers(HandlerTable& table, Draw draw, std::vector<std::int32_t> cards = {});

}  // namespace summon
