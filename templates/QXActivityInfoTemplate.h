/*
 * Holds one activity's texts, asset ids, gift and show flag as plain data, with no logic of its
 * own.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "activity_info.txt", keyed by id.
class QXActivityInfoTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::optional<std::string> name;
  std::optional<std::string> desc;
  std::optional<std::string> assets_id;
  std::optional<std::string> content_assets_id;
  std::int32_t gift_id = 0;
  std::int32_t is_show = 0;
  // Both times are kept as unparsed text, and nothing here checks that the start comes before the
  // end.
  std::optional<std::string> start_begin_time;
  std::optional<std::string> end_time;
  QX_COLUMNS(QXActivityInfoTemplate, QXBaseTemplate, id, type, name, desc, assets_id, content_assets_id, gift_id,
             is_show, start_begin_time, end_time)
};
