#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"
#include "templates/HundredthsColumn.h"

// A row of "item_soul_info.txt", keyed by id: one soul item at one quality
// (warehouse items of kind 2).
class QXItemSoulInfoTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> warrior_description;
  std::int32_t assets_id = 0;
  std::int32_t quality = 0;
  std::int32_t type = 0;
  HundredthsColumn<double> value;
  std::int32_t sell_price = 0;

  // The soul's value when its type serves this effect kind, else 0.
  double getEffectValue(std::int32_t effectKind) const;
  // The soul type that serves an effect kind; 0 for a kind no soul serves.
  static std::int32_t soulTypeFor(std::int32_t effectKind);

  QX_COLUMNS(QXItemSoulInfoTemplate, QXBaseTemplate, id, name, description, warrior_description, assets_id, quality,
             type, value, sell_price)
};
