/*
 * Holds the texts, opening level and picture ids of one island, together with five named constants
 * for code that tells islands apart.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

// A row of "island_info.txt", keyed by id: one island of the main scene.
class QXIslandTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> summary;
  std::optional<std::string> description;
  std::int32_t open_lvl = 0;
  std::int32_t asset_id = 0;
  std::int32_t icon_id = 0;
  std::int32_t open_icon_id = 0;
  std::int32_t deco_type = 0;
  // The one text here with a starting value: a new object already holds three numbers joined by
  // semicolons, while the other texts start as none.
  std::optional<std::string> taskSteps = std::string("20;30;40");

  // The constants run from 1 to 5, so a field left at its default of 0 equals none of them.
  static constexpr std::int32_t LOOT = 1;
  static constexpr std::int32_t CASTLE = 2;
  static constexpr std::int32_t WARRIOR_HOME = 3;
  static constexpr std::int32_t TRAIN = 4;
  static constexpr std::int32_t TREE = 5;

  QX_COLUMNS(QXIslandTemplate, QXBaseTemplate, id, name, summary, description, open_lvl, asset_id, icon_id,
             open_icon_id, deco_type, taskSteps)
};
