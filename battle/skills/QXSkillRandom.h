#pragma once
// The skills' draws of the fight's seeded generator (BattleContext): every
// skill proc, talent roll and pick that all clients of a fight must share
// goes through here, so the draws happen in one place and in the order the
// callers make them. Each draw is named (`what`), and a trace installed for
// the current context hears every name in draw order (tests record the draw
// order per skill type and talent kind with it).
//
// Outside a battle there is no generator: a draw is then a miss (rand gives
// 0), is logged and counts nowhere.
#include <functional>
#include <string_view>

namespace QXSkillRandom {

// One draw: int(r x 100) < int(chance x 100).
bool isHit(double chance, std::string_view what);
// One draw: the next number in [0, 1).
double rand(std::string_view what);

using Trace = std::function<void(std::string_view what)>;
// Hears every draw of the current context; an empty trace stops it.
void setTrace(Trace trace);

}  // namespace QXSkillRandom
