#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "warrior_preference.txt", keyed by preference_id: a gift item a
// warrior takes (warehouse items of kind 1).
class QXWarriorPreferTemplate : public QXBaseTemplate {
 public:
  std::int32_t preference_id = 0;
  std::int32_t quality = 0;
  std::optional<std::string> name;
  std::int32_t sell_price = 0;
  std::int32_t assets_id = 0;
  std::int32_t is_fest_preference = 0;
  // No column fills it: the warehouse's count check against it always passes.
  std::int32_t need_threshold = 0;

  static constexpr std::int32_t WHITE = 1;
  static constexpr std::int32_t GREEN = 2;
  static constexpr std::int32_t BLUE = 3;
  static constexpr std::int32_t PURPLE = 4;

  // Name colour by quality 1 to 4; "#0" for any other.
  std::string qualityColorString() const;

  QX_COLUMNS(QXWarriorPreferTemplate, QXBaseTemplate, preference_id, quality, name, sell_price, assets_id,
             is_fest_preference, need_threshold)
};
