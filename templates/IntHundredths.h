#pragma once
// A whole-number table column kept as hundredths: the cell is cut to an
// integer first (the column is declared int), then held like any battle number.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/QXSafetyData.h"
#include "data/CellValue.h"
#include "runtime/numbers.h"

class IntHundredths {
 public:
  void setValue(std::int32_t v) { data_.setValue(v); }
  std::int32_t getValue() const { return runtime::cutInt32(data_.getValue()); }

 private:
  QXSafetyData data_;
};

namespace tables {

template <>
struct CellValue<IntHundredths> {
  static void assign(IntHundredths& field, std::optional<std::string_view> cell) {
    field.setValue(cell ? cellToInt(*cell) : 0);
  }
};

}  // namespace tables
