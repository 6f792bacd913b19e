#pragma once
// The dev server's chat relays. Every relayed line carries the sender's user
// id, name and VIP level from the sender's session, never what the client
// wrote into the line: a channel 25015 batch goes to the players of the
// sender's team hall as 31514 and a team 25016 batch to the members of the
// sender's room as 31515 (refused when the sender stands in none); a class
// 32502 batch goes to the logged-in players of the sender's knight class
// (the account's "classType", 1 royal, 2 abyssal) as 32600, to the sender
// alone when he is in none; world 20136 batches go to every logged-in
// player as 32601 (world chat costs WORLD_CHAT_PRICE gold a request and
// answers the gold left); a private 25017 goes to its target as 31516, or is refused
// with USER_NOT_FOUND when no logged-in player has that id; a world line of
// the chat screen (20084) goes to everyone as 30033 type 3 and as a 32601
// line for the main scene's preview. (System lines, 30033 type 4 of a row
// of the scroll table, come from the GM command "scroll", Manor.cpp.)
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace chat {

// Whether a user id is logged in now.
using Online = std::function<bool(const std::string& userid)>;
// The players who hear a sender's line, the sender included.
using Audience = std::function<std::vector<std::string>(const std::string& userid)>;
struct Audiences {
  Audience channel;
  Audience room;
  Audience classMates;
};

// The class audience over the logged-in players (each once) and their accounts.
using OnlinePlayers = std::function<std::vector<std::string>()>;
using AccountOf = std::function<const AccountState*(const std::string& userid)>;
Audience classAudience(OnlinePlayers online, AccountOf account);

void addHandlers(HandlerTable& table, Online online, Audiences audiences);
constexpr std::int32_t WORLD_CHAT_PRICE = 2;
constexpr std::size_t MAX_TEXT_BYTES = 512;

}  // namespace chat
