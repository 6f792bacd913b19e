#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXItemSundryInfoTemplate;

// A row of "wish_pool.txt", keyed by id: one award the wish pool can drop.
class QXPoolVowAwardTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t drop_type = 0;
  std::int32_t drop_id = 0;
  std::int32_t golden_odds = 0;
  std::int32_t silvery_odds = 0;
  std::int32_t sort_id = 0;
  std::int32_t quality = 0;

  // The last sundry row whose id is drop_id; null when none.
  std::shared_ptr<QXItemSundryInfoTemplate> getItemSundry() const;
  // Quality and sort key of that row; 0 when there is none.
  std::int32_t itemQuality() const;
  std::int32_t itemSortId() const;

  QX_COLUMNS(QXPoolVowAwardTemplate, QXBaseTemplate, id, drop_type, drop_id, golden_odds, silvery_odds, sort_id,
             quality)
};
