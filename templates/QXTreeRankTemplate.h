#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"
#include "templates/QXTruthTreeTemplate.h"

// A row of "tree_rank.txt", keyed by id (= lvl): one truth-tree level.
class QXTreeRankTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t lvl = 0;
  std::optional<std::string> name = std::string();
  std::optional<std::string> description = std::string();
  std::int32_t attack = 0;
  std::int32_t speed = 0;
  std::int32_t skill = 0;
  std::int32_t princess_skill = 0;
  std::int32_t princess_trigger = 0;
  std::int32_t crit = 0;
  std::int32_t range = 0;
  std::int32_t save_energy = 0;
  std::int32_t get_energy = 0;
  std::int32_t cool_down = 0;

  // One record per bonus column that is not 0, in a fixed order.
  std::vector<TreeNodeProperty> nodeProperties() const;

  QX_COLUMNS(QXTreeRankTemplate, QXBaseTemplate, id, lvl, name, description, attack, speed, skill, princess_skill,
             princess_trigger, crit, range, save_energy, get_energy, cool_down)
};
