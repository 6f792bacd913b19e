#pragma once
// A battle script: the player's operations of a scripted battle, each at the
// tick after which it is played (BattleInput), for recording golden battles.
// JSON: a list of {"tick", "type"} in tick order, with any of the operation's
// other fields ("x", "y", "userWarriorId", "targetLevel", ...), all small
// whole numbers. `read` takes outside bytes: nullopt and why for anything else.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/UserOperation.h"

namespace BattleScript {

struct ScriptedOperation {
  int tick = 0;
  UserOperation op;
};

std::optional<std::vector<ScriptedOperation>> read(std::string_view text, std::string* why);

}  // namespace BattleScript
