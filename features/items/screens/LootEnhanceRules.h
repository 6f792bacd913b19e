#pragma once
// What the loot upgrade, clean-up and refine pages compute from a loot, its
// rows and the formulas, apart from drawing: the upgrade cost of a level, the
// clean-up refunds, the strength lines, the upgrade controls' state and the
// refine rate's text. Strengths fill the three lines in the order of
// STRENGTHS (speed, skill, attack, princess, energy), the first three that
// are positive.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/items/QXLootInfo.h"

namespace LootEnhanceRules {

inline constexpr int LINES = 3;

struct Strength {
  std::string_view label;                   // local-message key
  std::int32_t (QXLootInfo::*value)() const;  // the record's value
};
extern const Strength STRENGTHS[5];

// Base price of LEVEL's row for the loot's type, through "enhance_loot_cost"; 0 without a row.
double upgradeCost(const QXLootInfo& loot, std::int32_t level);
// Silver all upgrades from level 1 cost: the costs of levels lvl - 1 down to 1.
double refundSum(const QXLootInfo& loot);
struct Refund {
  std::int32_t normal = 0;    // 60 % of the sum, cut
  std::int32_t advanced = 0;  // the whole sum, cut
};
Refund refund(const QXLootInfo& loot);

// The strength lines of a loot against NEXT (the loot one level or one star
// higher); without a next value (showNext false) a line ends after the current value.
std::vector<std::string> strengthLines(const QXLootInfo& loot, const QXLootInfo& next, bool showNext = true);

// The tooltip's local-message key for a strength line's text (the first
// strength word it contains), empty when none.
std::string_view lineTipKey(std::string_view lineText);

// The upgrade page's controls for the loot shown.
struct UpgradeState {
  bool upgradeEnabled = true;
  bool cleanupEnabled = true;
  std::string_view tipKey;  // empty: no tip
  bool costShown = true;
  bool costRed = false;
  bool operator==(const UpgradeState&) const = default;
};
UpgradeState upgradeState(std::int32_t lvl, std::int32_t maxLvl, std::int32_t silver, double cost, std::int32_t manorLvl);

// "merge_loot_success_rate" and "merge_loot_gold" over the loot's stars, failures and quality.
double refineRate(const QXLootInfo& loot);
double refineGold(const QXLootInfo& loot);

// "12.34%" (the rate cut to hundredths of a percent), or the top-star message's key when below 0.
std::string refineRateText(double rate);

}  // namespace LootEnhanceRules
