#pragma once
// A monster's resistance to, or weakness against, one kind of debuff.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXMonsterResistanceTemplate : public QXBaseTemplate {
 public:
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::int32_t buff_type = 0;
  std::int32_t type = 0;
  std::int32_t transform_time = 0;
  std::optional<std::string> source_name;
  std::optional<std::string> assets_id;
  QX_COLUMNS(QXMonsterResistanceTemplate, QXBaseTemplate, id, name, buff_type, type, transform_time, source_name,
             assets_id)
};
