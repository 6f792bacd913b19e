#pragma once
// Typed conversion of one table cell into the field that receives it.
// std::nullopt stands for a column that a short row does not reach.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tables {

// The general readings, for cells the quick ones below do not take.
double cellToNumberSlow(std::string_view cell);
std::int32_t cellToIntSlow(std::string_view cell);

// Most cells are short plain integers: read them without the general parser.
inline bool smallInteger(std::string_view text, std::int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    i = 1;
  }
  const std::size_t digits = text.size() - i;
  if (digits == 0 || digits > 9) return false;
  std::int32_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = negative ? -value : value;
  return true;
}

// A cell of one to eight plain digits whose text is followed by at least
// eight readable bytes (the rest of the table): read as one word, without a
// loop. False for anything else, which the readings above take.
inline bool eightDigits(std::string_view text, std::int32_t& out) {
  const std::size_t n = text.size();
  if (n == 0 || n > 8) return false;
  std::uint64_t word;
  std::memcpy(&word, text.data(), 8);
  // Little-endian: the cell's first byte is the word's lowest. Shift the
  // bytes past the cell out at the top and fill from below with '0's, which
  // become leading zeros.
  const unsigned shift = static_cast<unsigned>(8 - n) * 8;
  constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
  word = shift == 0 ? word : (word << shift) | (kZeros >> (64 - shift));
  if (((word & 0xF0F0F0F0F0F0F0F0ULL) | (((word + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) !=
      0x3333333333333333ULL) {
    return false;
  }
  word = ((word & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
  word = ((word & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
  out = static_cast<std::int32_t>(((word & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
  return true;
}

// Plain decimals of at most 15 digits ("-12.5"): the digits are exact in a
// double and so is the power of ten, so one division rounds correctly.
inline bool shortDecimal(std::string_view text, double& out) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    i = 1;
  }
  std::int64_t digits = 0;
  int count = 0, fraction = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + (c - '0');
      if (point) ++fraction;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  const double value = static_cast<double>(digits) / kPowers[fraction];
  out = negative ? -value : value;
  return true;
}

// The cell read as a whole number the way the tables' runtime reads one:
// blanks around it are allowed, an empty or blank cell is 0, anything that
// is not wholly a number is NaN.
inline double cellToNumber(std::string_view cell) {
  double quick = 0;
  return shortDecimal(cell, quick) ? quick : cellToNumberSlow(cell);
}

// The cell cut to a 32-bit integer; not a number gives 0.
inline std::int32_t cellToInt(std::string_view cell) {
  std::int32_t small = 0;
  return smallInteger(cell, small) ? small : cellToIntSlow(cell);
}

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
