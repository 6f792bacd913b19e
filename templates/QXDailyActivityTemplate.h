#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "daily_activity.txt", keyed by id: one daily timed activity (a
// world-boss fight).
class QXDailyActivityTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t type = 0;
  std::int32_t broadcast_firt = 0;
  std::int32_t broadcast_secend = 0;
  std::optional<std::string> everyday_start;
  std::optional<std::string> everyday_end;
  std::optional<std::string> enforce_end_time;
  std::optional<std::string> award_time;
  std::int32_t value_a = 0;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;
  std::int32_t icon = 0;
  std::int32_t content_assets_id = 0;

  // Seconds left while the activity runs today (0 or more); else minus the
  // seconds until its next start. Today is the server time's date in the
  // game's time zone (runtime::GameTimeZone), never the device's date.
  std::int32_t getActStartTime() const;
  std::int32_t getActStartTime(double serverTimeMs) const;

  QX_COLUMNS(QXDailyActivityTemplate, QXBaseTemplate, id, name, description, type, broadcast_firt, broadcast_secend,
             everyday_start, everyday_end, enforce_end_time, award_time, value_a, value_b, value_c, icon,
             content_assets_id)
};
