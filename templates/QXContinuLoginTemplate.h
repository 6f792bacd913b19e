/*
 * Holds one consecutive-login award as plain integer ids with no logic; an id that no column fills
 * stays 0.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "consecutive_login_award_info.txt", keyed by id.
class QXContinuLoginTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t gift_id = 0;
  std::int32_t ambrit_diamond_id = 0;
  std::int32_t maloway_diamond_id = 0;
  std::int32_t vip_id = 0;
  std::int32_t gift2_id = 0;
  QX_COLUMNS(QXContinuLoginTemplate, QXBaseTemplate, id, gift_id, ambrit_diamond_id, maloway_diamond_id, vip_id,
             gift2_id)
};
