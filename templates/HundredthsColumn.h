#pragma once
// A table column kept as whole hundredths: the row reads and writes it like a
// plain field of type T, but every value passes through a hundredths holder,
// so 12.125 reads back 12.12 and an int column reads back cut to an integer.
// The holder's count is 64-bit: a cell such as 150000000 (more hundredths
// than 32 bits hold) reads back whole.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/QXSafetyData.h"
#include "data/CellValue.h"
#include "runtime/numbers.h"

template <class T>
  requires(std::same_as<T, std::int32_t> || std::same_as<T, double>)
class HundredthsColumn {
 public:
  HundredthsColumn() = default;

  void setValue(double v) { holder_.setValue(v); }
  T getValue() const {
    if constexpr (std::same_as<T, double>) {
      return holder_.getValue();
    } else {
      return runtime::cutInt32(holder_.getValue());
    }
  }

  HundredthsColumn& operator=(T v) {
    setValue(static_cast<double>(v));
    return *this;
  }
  operator T() const { return getValue(); }

 private:
  QXWideSafetyData holder_;
};

namespace tables {

// An int column's setter takes an int: the cell is cut to an integer first.
template <>
struct CellValue<HundredthsColumn<std::int32_t>> {
  static void assign(HundredthsColumn<std::int32_t>& field, std::optional<std::string_view> cell) {
    field.setValue(cell ? cellToInt(*cell) : 0);
  }
};

// Default of a real field that no column fills, as a short row leaves it.
inline constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace tables
