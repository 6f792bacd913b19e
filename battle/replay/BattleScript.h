#pragma once
// A battle script: the player's operations of a scripted battle, each at the
// tick after which it is played (BattleInput), for recording golden battles.
// JSON: a list of {"tick", "type"} in tick order, with any of the operation's
// other fields ("x", "y", "userWarriorId", "targetLevel", ...), all small
// whole numbers. `read` takes outside bytes: nullopt and why for anything else.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/UserOperation.h"

namespace BattleScript {

// Bytes of a script file read (the scripts here are a few hundred).
inline constexpr std::size_t MAX_FILE_BYTES = 1024u * 1024u;

struct ScriptedOperation {
  int tick = 0;
  UserOperation op;
};

std::optional<std::vector<ScriptedOperation>> read(std::string_view text, std::string* why);

}  // namespace BattleScript
