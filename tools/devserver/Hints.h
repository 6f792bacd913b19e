#pragma once
// What the dev server does for the game hints: a scenario account may name
// "awardLoots" (wire loots) in its login parts; they join the account's
// loots and go out, once, with the next task award answer as "updateLoots",
// so that a window test can give the player a new loot through the
// game's own road (the reward sync hands them to the loot store, whose
// announcement the hints hear).
#include "runtime/amf/Value.h"
#include "tools/devserver/AccountState.h"

namespace hints {

void addAwardLoots(AccountState& state, runtime::amf::Value& answer);

}  // namespace hints
