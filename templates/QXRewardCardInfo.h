#pragma once
// A reward card as the server sends it: a kind code `ct`, the card's own id
// within a draw and a value, which is an amount (gold, silver, honour,
// flowers) or the id of a loot, preference or sundry row.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/amf/Value.h"

class QXLootTemplate;
class QXWarriorPreferTemplate;
class QXItemSundryInfoTemplate;

class QXRewardCardInfo {
 public:
  static constexpr std::int32_t SILVER = 1;
  static constexpr std::int32_t MANOR_EXP = 2;
  static constexpr std::int32_t PREFERENCE = 3;
  static constexpr std::int32_t LOOT = 4;
  static constexpr std::int32_t GOLD = 10;
  static constexpr std::int32_t HONOUR_POINT = 11;
  static constexpr std::int32_t FLOWER = 12;
  static constexpr std::int32_t INN = 14;
  static constexpr std::int32_t WARRIOR_PRESENTS = 15;

  std::int32_t ct = 0;
  std::int32_t id = 0;
  std::int32_t value = 0;

  // The fields "ct", "id" and "value" of a card object, cut to integers.
  static QXRewardCardInfo fromValue(const runtime::amf::Value& object);

  // The row whose id is `value` when the card is of that kind; null otherwise
  // or when the table lacks the row.
  std::shared_ptr<QXLootTemplate> getLoot() const;
  std::shared_ptr<QXWarriorPreferTemplate> getPreference() const;
  std::shared_ptr<QXItemSundryInfoTemplate> getWarriorPresents() const;

  // "silver", "gold", "honour", or the decimal assets_id of the loot,
  // preference or sundry row; none for any other kind (flowers too) or a
  // missing row.
  std::optional<std::string> getAssetId() const;
  // The versioned GIF of the card's picture: the four currencies' named
  // pictures in "defaultImages", the rows' in "decorationImages" (loot) or
  // "itemImages"; none for manor experience, the inn and unknown kinds.
  std::optional<std::string> getAssetUrl() const;
};
