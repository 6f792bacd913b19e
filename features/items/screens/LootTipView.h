#pragma once
// A loot record as the tooltip manager's loot tip reads it: level and stars as calls.
#include <cstdint>
#include <memory>

#include "features/items/QXLootInfo.h"

struct LootTipView {
  const QXLootInfo& loot;
  std::shared_ptr<QXLootTemplate> getTemplate() const { return loot.getTemplate(); }
  std::int32_t lvl() const { return loot.lvl; }
  std::int32_t star() const { return loot.star; }
  std::int32_t attackStrength() const { return loot.attackStrength(); }
  std::int32_t speedStrength() const { return loot.speedStrength(); }
  std::int32_t skillStrength() const { return loot.skillStrength(); }
  std::int32_t princessSkillRate() const { return loot.princessSkillRate(); }
  std::int32_t energyGain() const { return loot.energyGain(); }
};
