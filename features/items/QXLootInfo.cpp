#include "features/items/QXLootInfo.h"

#include <string>

#include "data/QXFormulaUtil.h"
#include "runtime/numbers.h"
#include "templates/QXLootTemplate.h"
#include "templates/RegistryLookup.h"

std::shared_ptr<QXLootTemplate> QXLootInfo::getTemplate() const {
  return tables::lookup(&QXTemplateDataManager::lootLoader, lootId);
}

std::int32_t QXLootInfo::templateId() const {
  const auto row = getTemplate();
  return row ? row->loot_id : 0;
}

std::int32_t QXLootInfo::templateType() const {
  const auto row = getTemplate();
  return row ? row->type : 0;
}

std::int32_t QXLootInfo::templateQuality() const {
  const auto row = getTemplate();
  return row ? row->quality : 0;
}

std::int32_t QXLootInfo::strength(std::string_view name) const {
  const auto row = getTemplate();
  if (!row) return 0;
  const std::string formula = std::string(name) + std::to_string(row->type);
  return runtime::cutInt32(QXFormulaUtil::runFormula(
      formula, {{"open_lvl", row->open_lvl}, {"loot_lvl", lvl}, {"loot_star", star}, {"loot_quality", row->quality}}));
}

std::int32_t QXLootInfo::attackStrength() const { return strength("loot_attack_strength_value"); }
std::int32_t QXLootInfo::speedStrength() const { return strength("loot_speed_strength"); }
std::int32_t QXLootInfo::skillStrength() const { return strength("loot_skill_trigger"); }
std::int32_t QXLootInfo::princessSkillRate() const { return strength("loot_princess_trigger"); }
std::int32_t QXLootInfo::energyGain() const { return strength("loot_energy_gain"); }

std::int32_t QXLootInfo::currentAssetId() const {
  const auto row = getTemplate();
  if (!row) return 0;
  switch (runtime::cutInt32(QXFormulaUtil::runFormula("loot_assets_type", {{"loot_star", star}}))) {
    case 1: return row->assets_id;
    case 2: return row->assets_id2;
    case 3: return row->assets_id3;
    default: return 0;
  }
}
