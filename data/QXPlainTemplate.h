#pragma once
// A row without a typed row class: every cell kept as text under its header
// name (empty names included), no conversion, no endFill. Tables whose row
// classes have not been written yet load into it.
#include <string>
#include <unordered_map>

#include "data/QXBaseTemplate.h"

class QXPlainTemplate : public QXBaseTemplate {
 public:
  std::unordered_map<std::string, std::string> cells;

  // The cell under a header name, or nullptr.
  const std::string* cell(const std::string& name) const {
    const auto it = cells.find(name);
    return it == cells.end() ? nullptr : &it->second;
  }

  // Marks this class as open to any header name.
  static constexpr bool openColumns = true;
};
