#pragma once
// The princess halos of the battle in progress: the standing bonuses that a
// participant's princesses give for the whole fight, as towers, monsters,
// skills and buffs ask for them (the scene answers through these).
//
// A participant's halo of a kind: walking the participant's battle
// princesses in user princess id order, the first whose halo skill row has
// that type gives the row's value_a times her halo skill point; 0 when none
// does (a later princess of the same kind adds nothing). The fight-wide
// halos (monster slowing, monster armour) are the largest participant's,
// never a sum and never below 0. Nothing is kept: every query reads the
// princesses and rows again, from QXBattleWarriorSources.
#include <cstdint>
#include <string_view>

namespace QXPrincessHaloSkill {

double getPrincessHaloSkillAdd(std::string_view userID, std::int32_t haloKind);
// The largest halo of that kind over the battle's participants.
double getLargestPrincessHaloSkillAdd(std::int32_t haloKind);
// Kind 22 (monster speed down) and kind 28 (monster defence percent), over every participant.
double getPrincessHaloSkillMonsterSpeedAdd();
double getPrincessHaloSkillMonsterDefencePercentEffect();

}  // namespace QXPrincessHaloSkill
