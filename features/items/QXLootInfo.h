#pragma once
// One loot of a player as the server describes it (the player's own loots,
// another player's card): the loot row's id, its altar slot (-1 while not
// enshrined), its level, stars and refine state. The five strengths come from
// the formula module on every read ("loot_attack_strength_value" and the
// others, each followed by the row's type digit), cut toward zero; a loot
// whose row is missing reads 0 for each.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/amf/Value.h"

class QXLootTemplate;

struct QXLootInfo {
  // List renderers tell loots from stacks and equipment pieces by it.
  static constexpr std::string_view type = "QXLootInfo";

  std::int32_t lootId = 0;
  std::int32_t pos = -1;
  std::int32_t star = 0;
  std::int32_t lvl = 0;
  std::int32_t countToMerge = 0;
  std::int32_t failureCount = 0;

  // "failureCount", "lootId", "lvl", "pos", "star", "countToMerge"; a missing pos is -1.
  static QXLootInfo fromWire(const runtime::amf::Value& object) {
    QXLootInfo loot;
    loot.failureCount = object["failureCount"].toInt();
    loot.lootId = object["lootId"].toInt();
    loot.lvl = object["lvl"].toInt();
    loot.pos = object["pos"].isUndefined() ? -1 : object["pos"].toInt();
    loot.star = object["star"].toInt();
    loot.countToMerge = object["countToMerge"].toInt();
    return loot;
  }

  std::shared_ptr<QXLootTemplate> getTemplate() const;
  std::int32_t templateId() const;
  std::int32_t templateType() const;
  std::int32_t templateQuality() const;
  std::int32_t attackStrength() const;
  std::int32_t speedStrength() const;
  std::int32_t skillStrength() const;
  std::int32_t princessSkillRate() const;
  std::int32_t energyGain() const;
  // The row's assets_id, assets_id2 or assets_id3 as "loot_assets_type" picks by the stars; 0 otherwise.
  std::int32_t currentAssetId() const;

  // The strength of formula NAME + the row's type digit (0 without a row).
  std::int32_t strength(std::string_view name) const;
};
