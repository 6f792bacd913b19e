/*
 * Turns a loot's level, stars, type and strengths into the numbers, texts and control states the
 * loot pages show, keeping no state of its own. A price is made in two steps: the level's table
 * row gives a base by loot type, and a named formula combines it with the quality. Refunds add up
 * those same prices, so a change to upgradeCost changes them too.
 */
#include "features/items/screens/LootEnhanceRules.h"

#include "core/QXCoreServices.h"
#include "data/QXFormulaUtil.h"
#include "runtime/numbers.h"
#include "templates/LootEnhanceCostTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/RegistryLookup.h"

namespace LootEnhanceRules {

const Strength STRENGTHS[5] = {
    {"attackRateincrease", &QXLootInfo::speedStrength}, {"skillIncrease", &QXLootInfo::skillStrength},
    {"againstGrowth", &QXLootInfo::attackStrength},     {"princessGrowth", &QXLootInfo::princessSkillRate},
    {"summonenergySaving", &QXLootInfo::energyGain},
};

namespace {

// A type outside 0 to 4 has base 0, and upgradeCost still runs the formula with it.
std::int32_t baseCost(const LootEnhanceCostTemplate& row, std::int32_t type) {
  switch (type) {
    case 0: return row.type_0;
    case 1: return row.type_1;
    case 2: return row.type_2;
    case 3: return row.type_3;
    case 4: return row.type_4;
    default: return 0;
  }
}

}  // namespace

// LEVEL is the level being left: the row of level 3 prices the step from 3 to 4.
double upgradeCost(const QXLootInfo& loot, std::int32_t level) {
  const auto row = loot.getTemplate();
  const auto price = tables::lookup(&QXTemplateDataManager::lootEnhancePriceLoader, level);
  if (!row || !price) return 0;
  return QXFormulaUtil::runFormula("enhance_loot_cost",
                                   {{"loot_quality", double(row->quality)}, {"base_cost", double(baseCost(*price, row->type))}});
}

double refundSum(const QXLootInfo& loot) {
  double sum = 0;
  // A level 4 loot adds the costs of levels 3, 2 and 1; a level 1 loot adds nothing.
  for (std::int32_t level = loot.lvl; level >= 2; --level) sum += upgradeCost(loot, level - 1);
  return sum;
}

Refund refund(const QXLootInfo& loot) {
  const double sum = refundSum(loot);
  // Both amounts are cut from the same uncut sum: 101 gives 60 and 101.
  return Refund{runtime::cutInt32(sum * 0.6), runtime::cutInt32(sum)};
}

std::vector<std::string> strengthLines(const QXLootInfo& loot, const QXLootInfo& next, bool showNext) {
  std::vector<std::string> lines;
  for (const Strength& strength : STRENGTHS) {
    const std::int32_t after = (next.*strength.value)();
    // The next value decides whether a line appears, even when showNext is false. A strength of 0
    // now and 5 next therefore still gets its line, as 0->5.
    if (after <= 0 || lines.size() == LINES) continue;
    std::string line = "<font size = '12' color = '#654215'>" + QXCoreServices::localMessage(strength.label) +
                       std::to_string((loot.*strength.value)()) + "</font>";
    if (showNext) line += "<font size = '12' color = '#269200'>->" + std::to_string(after) + "</font>";
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string_view lineTipKey(std::string_view lineText) {
  static constexpr std::pair<std::string_view, std::string_view> kTips[] = {
      {"skill", "improveWarriorSkill"}, {"attackSpeed", "improveattack"}, {"attackAdd", "tigaoweili"},
      {"princess", "princessSkillPower"}, {"energYconservation", "reducestar"}};
  for (const auto& [word, tip] : kTips) {
    const std::string wordText = QXCoreServices::localMessage(word);
    // An empty message would be found in any text and claim its tip, so it is passed over. If a
    // text contains several words, the earliest entry of kTips wins.
    if (!wordText.empty() && lineText.find(wordText) != std::string_view::npos) return tip;
  }
  return {};
}

UpgradeState upgradeState(std::int32_t lvl, std::int32_t maxLvl, std::int32_t silver, double cost, std::int32_t manorLvl) {
  UpgradeState state;
  state.cleanupEnabled = lvl > 1;
  // Tested before the manor limit, so this tip wins when both apply.
  if (lvl >= maxLvl) {
    state.upgradeEnabled = false;
    state.tipKey = "heightLevel";
    state.costShown = false;
    return state;
  }
  // Having no silver counts as too little even for a cost of 0. The red colour does not disable
  // the upgrade here.
  state.costRed = !(silver >= cost && silver != 0);
  // At manor level 5 a level 4 loot can still go to 5, while a level 5 loot is held.
  if (manorLvl <= lvl) {
    state.upgradeEnabled = false;
    state.tipKey = "manorLvlLimit";
  }
  return state;
}

namespace {

double refineFormula(std::string_view name, const QXLootInfo& loot) {
  const auto row = loot.getTemplate();
  // A loot without a row is computed with quality 0 rather than skipped.
  return QXFormulaUtil::runFormula(name, {{"loot_star", double(loot.star)},
                                          {"num_failure", double(loot.failureCount)},
                                          {"loot_quality", double(row ? row->quality : 0)}});
}

}  // namespace

double refineRate(const QXLootInfo& loot) { return refineFormula("merge_loot_success_rate", loot); }
double refineGold(const QXLootInfo& loot) { return refineFormula("merge_loot_gold", loot); }

std::string refineRateText(double rate) {
  if (rate < 0) return QXCoreServices::localMessage("alreadyTothehigheststar");
  // int(rate x 10000) / 100 as a number: 0.12345 gives "12.34", 0.5 gives "50".
  return runtime::numberToText(runtime::cutInt32(rate * 10000) / 100.0) + "%";
}

}  // namespace LootEnhanceRules
