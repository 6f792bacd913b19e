#pragma once
// The dev server's player-card answers: another player's card (25006) made
// from that account's login fields, refused with
// USER_NOT_FOUND for a user id no scenario account has. The world chat
// pushes (WORLD_CHAT_TO_USERS 32601) a line of another player every few
// seconds after a login.
#include <functional>
#include <string>

#include "tools/devserver/HandlerTable.h"

namespace social {

// The account of a user id, or null.
using AccountLookup = std::function<AccountState*(const std::string& userid)>;

void addHandlers(HandlerTable& table, AccountLookup accounts);
// The card object of an account, as PLAYER_DETAIL_INFO answers it.
runtime::amf::Value playerCard(const AccountState& state);

// The world push of a turn: one line of a VIP 3 player.
runtime::amf::Value worldChatPush(int turn);

constexpr std::int32_t USER_NOT_FOUND = 2009;
constexpr int WORLD_CHAT_TURNS = 60;
constexpr std::int64_t WORLD_CHAT_EVERY_MS = 2000;

}  // namespace social
