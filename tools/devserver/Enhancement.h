#pragma once
// The dev server's loot answers from the account state (the login's
// "loots"): upgrade (20022) for the price row's silver, up to level 10 and
// below the manor level; level clean-up (20131), back to level 1 with 60 %
// of the upgrades' silver, or all of it for 20 gold a quality; refine
// (20026), one spare copy for a seeded draw at the content's rate, the gold
// refine paying its price too, a failure answered as error 17 with the new
// counters; enshrine (20024), five slots each taking a loot of its own type
// that the manor level opens, answered with every loot. Anything not held,
// short, at its top or in the wrong slot is refused.
#include <cstdint>
#include <memory>

#include "tools/devserver/HandlerTable.h"
#include "tools/devserver/Items.h"

namespace enhancement {

// As the content's formulas give them.
constexpr std::int32_t MAX_LOOT_LEVEL = 10;
double upgradeCost(const items::ItemBook& book, std::int32_t lootId, std::int32_t level);
double refineRate(std::int32_t star, std::int32_t failures, std::int32_t quality);
std::int32_t refineGold(std::int32_t star, std::int32_t quality);
std::int32_t cleanupGold(std::int32_t quality);

void addHandlers(HandlerTable& table, std::shared_ptr<const items::ItemBook> book, items::Draw draw);

// Dev server only: shown as the error's number.
constexpr std::int32_t LEVEL_LIMIT = 2806;
constexpr std::int32_t NOTHING_TO_CLEAN = 2807;
constexpr std::int32_t NO_SPARE = 2808;
constexpr std::int32_t MERGE_LOOT_FAILURE = 17;

}  // namespace enhancement
