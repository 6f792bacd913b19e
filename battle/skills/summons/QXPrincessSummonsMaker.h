#pragma once
// Makes the object a princess passive skill leaves on the map (the scene's
// `princessPassiveSummon` hook), from the skill's value block, with the skill
// as attacker and its asset "princess_skill_" + assets id:
//   9 combustion bomb on the target's cell; 12 chained knives from the target;
//   21 tornado, 23 foam, 24 rolling ball, 27 cat litter on the target's cell
//   (21, 23, 24 only for a live target; 24 and 27 down the target's road from
//   its road index); 26 a catnip on the map's centre cell, at most one per
//   value_b ms in the battle (BattleContext::catnipTick, shared by everyone).
// A missing target or cell makes nothing.
#include <memory>

class QXMonster;
class QXPrincessPassiveSkill;

namespace QXPrincessSummonsMaker {

void summon(const std::shared_ptr<QXPrincessPassiveSkill>& skill, const std::shared_ptr<QXMonster>& target);

}  // namespace QXPrincessSummonsMaker
