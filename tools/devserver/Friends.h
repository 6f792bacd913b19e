#pragma once
// The dev server's in-game friends, kept per account for the run: the list
// (20218) starts from five demo friends (bots); the candidates (20221) are
// the scenario's other accounts not yet friends and two bots; an add (20219)
// takes the named candidates (unknown ids and friends already held are
// skipped) and befriends both sides when the other is an account; a delete
// (20220) removes the first row of that id from the player's list only.
// Friend rows go out as positional Arrays, candidates with id, name, level.
// The bird-trip and invitation-credit pushes are scripted.
#include <functional>
#include <string>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace friends {

// The account of a user id, or null; every account of the scenario.
struct Directory {
  std::function<AccountState*(const std::string& userid)> byId;
  std::function<std::vector<AccountState*>()> all;
};

void addHandlers(HandlerTable& table, Directory directory);

// The scripted pushes a player hears once a run, after their first mail: ten friends' trip requests (20090), a new one (30013) and an
// invited player's credit (30010).
std::vector<std::pair<std::int32_t, runtime::amf::Value>> socialPushes();

}  // namespace friends
