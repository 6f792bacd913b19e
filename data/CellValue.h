#pragma once
// Typed conversion of one table cell into the field that receives it.
// std::nullopt stands for a column that a short row does not reach.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tables {

// The cell read as a whole number the way the tables' runtime reads one:
// blanks around it are allowed, an empty or blank cell is 0, anything that
// is not wholly a number is NaN.
double cellToNumber(std::string_view cell);
// The cell cut to a 32-bit integer; not a number gives 0.
std::int32_t cellToInt(std::string_view cell);

template <class T>
struct CellValue;

template <>
struct CellValue<std::int32_t> {
  static void assign(std::int32_t& field, std::optional<std::string_view> cell) {
    field = cell ? cellToInt(*cell) : 0;
  }
};

template <>
struct CellValue<double> {
  static void assign(double& field, std::optional<std::string_view> cell) {
    field = cell ? cellToNumber(*cell) : std::numeric_limits<double>::quiet_NaN();
  }
};

// Text: the cell unchanged; an absent column is no text at all.
template <>
struct CellValue<std::optional<std::string>> {
  static void assign(std::optional<std::string>& field, std::optional<std::string_view> cell) {
    if (cell) {
      field.emplace(*cell);
    } else {
      field.reset();
    }
  }
};

// A holder with a setter (such as a hundredths holder) takes the cell as a real.
template <class T>
  requires requires(T holder, double value) { holder.setValue(value); }
struct CellValue<T> {
  static void assign(T& field, std::optional<std::string_view> cell) {
    field.setValue(cell ? cellToNumber(*cell) : std::numeric_limits<double>::quiet_NaN());
  }
};

}  // namespace tables
