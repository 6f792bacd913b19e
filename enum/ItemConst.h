#pragma once
// Item kinds of a warehouse stack, card kinds (the sundry table's type) and
// soul kinds (the soul table's type), as the tables and the server number them.
#include <cstdint>

class ItemConst {
 public:
  // Item kinds: which table holds the item's row.
  // gift item a warrior takes (row in warrior_preference.txt)
  static constexpr std::int32_t ITEM_TYPE_PREFERENCE = 1;
  // soul (row in item_soul_info.txt)
  static constexpr std::int32_t ITEM_TYPE_SOUL = 2;
  // sundry item or card (row in item_sundry_info.txt)
  static constexpr std::int32_t ITEM_TYPE_CARD = 104;
  // equipment piece (in sell requests)
  static constexpr std::int32_t ITEM_TYPE_EQUIPMENT = 105;

  // Card kinds.
  // warrior experience card; its experience is formula magic_card_exp
  static constexpr std::int32_t ITEM_TYPE_WARRIOR_EXP_CARD = 3;
  // silver card
  static constexpr std::int32_t ITEM_TYPE_SILVER_CARD = 4;
  // warrior card (its effect_value is a warrior template id)
  static constexpr std::int32_t ITEM_TYPE_WARRIOR_CARD = 5;
  // loot card
  static constexpr std::int32_t ITEM_TYPE_LOOT_CARD = 6;
  // preference card
  static constexpr std::int32_t ITEM_TYPE_PREFERENCE_CARD = 7;
  // soul card
  static constexpr std::int32_t ITEM_TYPE_SOUL_CARD = 8;
  // good-person card
  static constexpr std::int32_t ITEM_TYPE_NICE_PERSON_CARD = 9;
  // energy card
  static constexpr std::int32_t ITEM_TYPE_ENERGY_CARD = 10;
  // dye card
  static constexpr std::int32_t ITEM_TYPE_DYE_CARD = 11;
  // summon card (its effect_value is the summon kind); the warehouse refuses to use it directly
  static constexpr std::int32_t ITEM_TYPE_SUMMON_CARD = 14;
  // box card
  static constexpr std::int32_t ITEM_TYPE_BOX_CARD = 15;
  // warrior gift card (four merge into the next card)
  static constexpr std::int32_t ITEM_TYPE_WARRIOR_GIFT_CARD = 16;
  // super card
  static constexpr std::int32_t TYPE_SUPPER_CARD_TYPE = 17;
  // honour card
  static constexpr std::int32_t TYPE_HONOR_CARD = 18;
  // wish card
  static constexpr std::int32_t TYPE_WISH_CARD = 19;
  // dye
  static constexpr std::int32_t ITEM_TYPE_DYE = 100;

  // Soul kinds, each serving one effect.
  // princess skill probability
  static constexpr std::int32_t SOUL_TYPE_A = 1;
  // warrior skill
  static constexpr std::int32_t SOUL_TYPE_B = 2;
  // princess skill
  static constexpr std::int32_t SOUL_TYPE_C = 3;
  // warrior energy gain
  static constexpr std::int32_t SOUL_TYPE_D = 4;
  // warrior range
  static constexpr std::int32_t SOUL_TYPE_E = 5;
  // princess active-skill cool-down
  static constexpr std::int32_t SOUL_TYPE_F = 6;
  // warrior speed
  static constexpr std::int32_t SOUL_TYPE_G = 7;
  // warrior attack
  static constexpr std::int32_t SOUL_TYPE_H = 8;
  // warrior critical probability
  static constexpr std::int32_t SOUL_TYPE_I = 9;
  // battle energy gain
  static constexpr std::int32_t SOUL_TYPE_J = 10;
  // warrior hit points
  static constexpr std::int32_t SOUL_TYPE_K = 11;
  // warrior defence
  static constexpr std::int32_t SOUL_TYPE_L = 12;
};
