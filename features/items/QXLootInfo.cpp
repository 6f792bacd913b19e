/*
 * Computes a loot's derived values by joining its own level and stars with its row in the loot
 * table. The other getters reach the row through getTemplate, which looks it up on each call, so a
 * changed lvl or star counts at the next read. Without a row the numeric getters give 0, which
 * callers cannot tell from a real 0.
 */
#include "features/items/QXLootInfo.h"

#include <string>

#include <array>

#include "battle/objects/QXRecordFormula.h"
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
  // Each loot type has its own formula: for a row of type 2, "loot_energy_gain" becomes
  // "loot_energy_gain2".
  const std::string formula = std::string(name) + std::to_string(row->type);
  const std::array<formula::Arg, 4> args = {formula::Arg{"open_lvl", double(row->open_lvl)},
                                            formula::Arg{"loot_lvl", double(lvl)}, formula::Arg{"loot_star", double(star)},
                                            formula::Arg{"loot_quality", double(row->quality)}};
  return runtime::cutInt32(QXRecordFormula::run(formula, args));
}

std::int32_t QXLootInfo::attackStrength() const { return strength("loot_attack_strength_value"); }
std::int32_t QXLootInfo::speedStrength() const { return strength("loot_speed_strength"); }
std::int32_t QXLootInfo::skillStrength() const { return strength("loot_skill_trigger"); }
std::int32_t QXLootInfo::princessSkillRate() const { return strength("loot_princess_trigger"); }
std::int32_t QXLootInfo::energyGain() const { return strength("loot_energy_gain"); }

std::int32_t QXLootInfo::currentAssetId() const {
  const auto row = getTemplate();
  if (!row) return 0;
  const std::array<formula::Arg, 1> args = {formula::Arg{"loot_star", double(star)}};
  // The result is cut to an integer before the choice, so 2.7 picks assets_id2 and 0.9 falls to
  // the default.
  switch (runtime::cutInt32(QXRecordFormula::run("loot_assets_type", args))) {
    case 1: return row->assets_id;
    case 2: return row->assets_id2;
    case 3: return row->assets_id3;
    default: return 0;
  }
}
