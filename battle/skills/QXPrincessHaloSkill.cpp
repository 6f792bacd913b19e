/*
 * Answers halo questions from the current warrior sources, either for one participant or as the
 * largest over all of them; the two monster queries are that maximum for a fixed kind.
 */
#include "battle/skills/QXPrincessHaloSkill.h"

#include <algorithm>

#include "battle/objects/QXBattleWarriorSources.h"
#include "enum/PrincessHaloSkillType.h"

namespace QXPrincessHaloSkill {

double getPrincessHaloSkillAdd(std::string_view userID, std::int32_t haloKind) {
  return QXBattleWarriorSources::current()->getPrincessHaloSkillAdd(userID, haloKind);
}

double getLargestPrincessHaloSkillAdd(std::int32_t haloKind) {
  const auto sources = QXBattleWarriorSources::current();
  // Starting at 0 sets the floor: halos of 0, 5 and 3 give 5, while no participants or only
  // negative halos give 0.
  double largest = 0;
  for (const auto& user : sources->participantIDs())
    largest = std::max(largest, sources->getPrincessHaloSkillAdd(user, haloKind));
  return largest;
}

double getPrincessHaloSkillMonsterSpeedAdd() {
  return getLargestPrincessHaloSkillAdd(PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_MONSTER_SPEED_DOWN);
}

double getPrincessHaloSkillMonsterDefencePercentEffect() {
  return getLargestPrincessHaloSkillAdd(PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_MONSTER_DEFENCE_PERCENT_EFFECT);
}

}  // namespace QXPrincessHaloSkill
