#pragma once
// The dev server's chat relays. Every relayed line carries the sender's user
// id, name and VIP level from the sender's session, never what the client
// wrote into the line: channel 25015, team 25016, class 32502 and world
// 20136 batches go to every logged-in player as 31514, 31515, 32600 and
// 32601 (world chat costs WORLD_CHAT_PRICE gold a request and answers the
// gold left); a private 25017 goes to its target as 31516, or is refused
// with USER_NOT_FOUND when no logged-in player has that id; a world line of
// the chat screen (20084) goes to everyone as 30033 type 3 and as a 32601
// line for the main scene's preview. (System lines, 30033 type 4 of a row
// of the scroll table, come from the GM command "scroll", Manor.cpp.)
#include <cstdint>
#include <functional>
#include <string>

#include "tools/devserver/HandlerTable.h"

namespace chat {

// Whether a user id is logged in now.
using Online = std::function<bool(const std::string& userid)>;

void addHandlers(HandlerTable& table, Online online);
constexpr std::int32_t WORLD_CHAT_PRICE = 2;
constexpr std::size_t MAX_TEXT_BYTES = 512;

}  // namespace chat
