#pragma once
// One award band of the world boss: a range of world levels and damage ranks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class BossRandAwardTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t world_lv_start = 0;
  std::int32_t world_lv_end = 0;
  std::int32_t rank_start = 0;
  std::int32_t rank_end = 0;
  std::int32_t gift_id = 0;
  std::optional<std::string> gift_desc;
  QX_COLUMNS(BossRandAwardTemplate, QXBaseTemplate, id, world_lv_start, world_lv_end, rank_start, rank_end, gift_id,
             gift_desc)

  // The first band, in table order, holding both the level and the rank
  // (ends included); null when none does.
  static std::shared_ptr<BossRandAwardTemplate> getAwardTemplate(std::int32_t worldLevel, std::int32_t rank);
};
