#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"

// A row of "arena_award.txt", keyed by id: one arena ranking award.
class QXAreanRewardTemp : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t ranking = 0;
  std::optional<std::string> description;
  std::int32_t gift_id = 0;
  std::int32_t min = 0;
  std::int32_t max = 0;

  // The tool-tip lines of the award with this id; none when it has no row.
  static std::optional<std::vector<std::string>> getRewardDesc(std::int32_t awardId);

  QX_COLUMNS(QXAreanRewardTemp, QXBaseTemplate, id, ranking, description, gift_id, min, max)
};
