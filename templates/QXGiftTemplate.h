#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"
#include "templates/AwardMap.h"
#include "templates/FormulaCall.h"

// What a gift's award list takes from outside the tables. Each part left
// empty is taken from where it lives: the formula module, the logged-in
// player's manor level (0 without a player) and the game's soul and gain
// colours; a caller (a test) gives its own only to replace one.
struct GiftAwardEnv {
  FormulaCall runFormula = moduleFormulas();
  std::optional<std::int32_t> manorLvl;
  // Name colours by quality (souls, and sundry items); none for an unknown quality.
  std::function<std::optional<std::string>(std::int32_t quality)> soulColor;
  std::function<std::optional<std::string>(std::int32_t quality)> gainColor;
};

// One entry of a gift's award list.
struct GiftAwardEntry {
  std::optional<std::string> type;    // the item's name, or the kind's name
  std::optional<std::string> style;   // the kind's label
  std::optional<std::string> source;  // versioned icon address
  double count = 0;
  std::optional<std::string> color;
};

// A row of "gift_info.txt", keyed by id: one award bundle. Its award strings
// become the maps preference, souls and sundry when the row is loaded.
class QXGiftTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::int32_t equipment_id = 0;
  std::int32_t award_gift_gold = 0;
  std::int32_t award_loot_id = 0;
  std::int32_t award_silver = 0;
  std::int32_t equipment_fragment = 0;
  std::optional<std::string> award_sundry;
  std::optional<std::string> award_preference;
  std::int32_t is_silver_change = 0;
  std::int32_t energy = 0;
  std::optional<std::string> award_souls;
  std::int32_t award_crystal_exp = 0;
  std::int32_t wish_golden_count = 0;
  std::int32_t wish_silvery_count = 0;
  std::int32_t honour_point = 0;
  std::int32_t flower = 0;
  std::int32_t player_exp = 0;
  std::int32_t decoration = 0;

  AwardMap preference;
  AwardMap souls;
  AwardMap sundry;

  void endFill() override;

  // One entry per kind present, in the fixed kind order. Items whose row is
  // missing from their table are left out.
  std::vector<GiftAwardEntry> getAwardContent(const GiftAwardEnv& env = {}) const;

  QX_COLUMNS(QXGiftTemplate, QXBaseTemplate, id, name, equipment_id, award_gift_gold, award_loot_id, award_silver,
             equipment_fragment, award_sundry, award_preference, is_silver_change, energy, award_souls,
             award_crystal_exp, wish_golden_count, wish_silvery_count, honour_point, flower, player_exp, decoration)
};
