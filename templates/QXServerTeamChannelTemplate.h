/*
 * Holds one team channel row as plain data. Both level bounds start at 0, and nothing here checks
 * that the minimum is below the maximum.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "server_team_channel.txt", keyed by id.
class QXServerTeamChannelTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::int32_t map_min_level = 0;
  std::int32_t map_max_level = 0;
  std::int32_t type = 0;
  QX_COLUMNS(QXServerTeamChannelTemplate, QXBaseTemplate, id, name, description, map_min_level, map_max_level, type)
};
