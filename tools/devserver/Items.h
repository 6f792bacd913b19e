#pragma once
// The dev server's equipment answers from the account state. The pieces,
// stacks and loots live in the login's "equipments", "items" and "loots", so
// that a second login shows what the player did. Strengthening (20154) costs
// the making table's pieces and silver of the next level (or the gold price
// with the gold option) and succeeds by a seeded draw at the rate of the
// piece's quality; inlaying souls (20155) takes the souls from the soul
// stacks and gives removed ones back; dressing a warrior (20156) puts the
// named pieces on it and takes its other pieces off. Anything not held, a
// piece in the wrong slot or a cost not covered is refused. The GM command
// "equip ID" grants a piece, pushed as 30018.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace items {

// What the answers read of the content; empty without one.
struct ItemBook {
  struct Equipment {
    std::int32_t quality = 0;
    std::int32_t maxLevel = 0;
  };
  std::map<std::int32_t, Equipment> equipment;
  // Making cells lv0..lv19 of each equipment row: pieces and silver, or none.
  std::map<std::int32_t, std::vector<std::optional<std::pair<std::int32_t, std::int32_t>>>> making;

  struct Loot {
    std::int32_t type = 0;
    std::int32_t quality = 0;
    std::int32_t openLvl = 0;
    std::int32_t maxStar = 0;
  };
  std::map<std::int32_t, Loot> loots;
  // "loot_enhance_price.txt": the base price of each level for types 0 to 4.
  std::map<std::int32_t, std::vector<std::int32_t>> lootPrices;

  // The stack rows the item answers (ItemUse.cpp) read.
  struct Card {
    std::int32_t type = 0;
    std::int32_t effect = 0;
    std::int32_t sellPrice = 0;
    std::int32_t quality = 0;
  };
  std::map<std::int32_t, Card> cards;  // item_sundry_info by id
  struct Soul {
    std::int32_t type = 0;
    std::int32_t quality = 0;
    std::int32_t sellPrice = 0;
  };
  std::map<std::int32_t, Soul> souls;  // item_soul_info by id
  std::map<std::int32_t, std::int32_t> preferencePrices;  // warrior_preference sell_price by id
  std::map<std::int32_t, std::int32_t> preferenceThresholds;  // ... need_threshold
  std::map<std::int32_t, std::int32_t> preferenceQualities;  // ... quality
  std::map<std::int32_t, std::int32_t> equipmentPrices;  // equipment_info sell_price by id
  std::map<std::int32_t, std::int32_t> impressionThresholds;  // warrior_info by warrior id

  // The pieces and silver of the level after LEVEL of row ID (the client's
  // rule: this tier's step, or the first step of the next tier's row).
  std::pair<std::int32_t, std::int32_t> nextLevelCost(std::int32_t id, std::int32_t level) const;

  // Throws std::runtime_error when a table cannot be read.
  static ItemBook fromContent(const std::filesystem::path& content);
};

// The strengthening rate and gold price, as the content's formulas
// "equipment_strengthen_success_rate" and "equipment_strengthen_success_gold" give them.
double successRate(std::int32_t quality);
constexpr std::int32_t SUCCESS_GOLD = 10;

using Draw = std::function<double()>;  // uniform in [0, 1)
void addHandlers(HandlerTable& table, std::shared_ptr<const ItemBook> book, Draw draw);

// FIGHT_INFO with the account's pieces worn by the fight's warriors as its
// "equipments" (the player's own fight only), so a battle wears what the
// warrior screen put on.
runtime::amf::Value withWornEquipments(const AccountState& state, runtime::amf::Value fightInfo);

// A new piece of equipment row ID for the account, and its push.
std::pair<std::int32_t, runtime::amf::Value> grantPiece(AccountState& state, std::int32_t equipmentId);

// Dev server only: shown as the error's number.
constexpr std::int32_t NOT_HELD = 2801;
constexpr std::int32_t AT_TOP_LEVEL = 2802;
constexpr std::int32_t COST_NOT_COVERED = 2803;
constexpr std::int32_t SOUL_NOT_HELD = 2804;
constexpr std::int32_t BAD_SLOTS = 2805;

}  // namespace items
