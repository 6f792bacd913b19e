/*
 * Holds one online-time award as plain data, linking an online_time to a gift_id. Name and
 * description may be none, and unset numbers read as 0.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "online_award_info.txt", keyed by id.
class QXOnlineAwardTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t gift_id = 0;
  std::int32_t online_time = 0;
  std::int32_t share_action_info_type = 0;
  QX_COLUMNS(QXOnlineAwardTemplate, QXBaseTemplate, id, name, description, gift_id, online_time, share_action_info_type)
};
