/*
 * Sums the enshrined loots' strengths and keeps the result under the loot store's revision number.
 */
#include "features/items/LootAccountTerms.h"

#include <vector>

#include "battle/objects/QXRecordFormula.h"
#include "features/items/QXLootInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"

QXLootAdd LootAccountTerms::lootAdd() const {
  // An empty keptAt_ equals no revision, so the first call computes. The return without a formula
  // module leaves keptAt_ alone, so a later call tries again.
  if (keptAt_ == loots_.revision()) return kept_;
  // Without a formula module (a login harness) no strength can be read.
  if (!QXRecordFormula::available()) return {};
  std::vector<QXLootStrengths> strengths;
  for (const QXLootInfo& loot : loots_.getDecoratedLoots())
    strengths.push_back({loot.pos, loot.attackStrength(), loot.speedStrength(), loot.skillStrength(),
                         loot.princessSkillRate(), loot.energyGain()});
  kept_ = QXForceValuationSystem::getLootAdd(strengths);
  keptAt_ = loots_.revision();
  return kept_;
}
