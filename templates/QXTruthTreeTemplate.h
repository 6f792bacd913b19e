#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/QXBaseTemplate.h"

struct TreeNodeProperty {
  std::int32_t type = 0;
  std::int32_t value = 0;
  std::optional<std::string> propertyName;
};

// A row of "truth_of_tree.txt", keyed by id: one leaf of the truth tree at
// one tree level.
class QXTruthTreeTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::optional<std::string> name = std::string();
  std::optional<std::string> description = std::string();
  std::int32_t lvl = 0;
  std::int32_t index = 0;
  std::int32_t honour_point = 0;
  std::int32_t type = 0;
  std::int32_t value = 0;

  // The ten bonus kinds with their display names, entry i for kind i + 1
  // (value 0). Names come from the local messages as they are now.
  static std::vector<TreeNodeProperty> nodeProperties();
  // Display name of bonus kind `kind`; none for a kind outside 1 to 10.
  static std::optional<std::string> kindName(std::int32_t kind);
  // Display name of this leaf's kind.
  std::optional<std::string> addName() const { return kindName(type); }
  TreeNodeProperty nodeProperty() const;

  QX_COLUMNS(QXTruthTreeTemplate, QXBaseTemplate, id, name, description, lvl, index, honour_point, type, value)
};
