#pragma once
// The dev server's friend and player-card answers: the friend list (20218),
// kept per account from a demo list so that a deleted friend (20220) stays
// deleted for the run; the players that may be added (20221); another
// player's card (25006) made from that account's login fields, refused with
// USER_NOT_FOUND for a user id no scenario account has.
#include <functional>
#include <string>

#include "tools/devserver/HandlerTable.h"

namespace social {

// The account of a user id, or null.
using AccountLookup = std::function<AccountState*(const std::string& userid)>;

void addHandlers(HandlerTable& table, AccountLookup accounts);
// The card object of an account, as PLAYER_DETAIL_INFO answers it.
runtime::amf::Value playerCard(const AccountState& state);

constexpr std::int32_t USER_NOT_FOUND = 2009;

}  // namespace social
