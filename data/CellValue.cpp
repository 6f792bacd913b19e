#include "data/CellValue.h"

#include "runtime/numbers.h"

namespace tables {
namespace {

// Length of the blank (white space or line terminator, as the runtime's
// number reading counts them) that starts `text`, or 0.
std::size_t blankAt(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.empty()) return 0;
  const unsigned char c = byte(0);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c == 0xC2 && text.size() >= 2 && byte(1) == 0xA0) return 2;  // no-break space
  if (c == 0xE1 && text.size() >= 3 && byte(1) == 0x9A && byte(2) == 0x80) return 3;  // ogham space
  if (c == 0xE2 && text.size() >= 3) {
    const unsigned char b1 = byte(1), b2 = byte(2);
    if (b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
    if (b1 == 0x81 && b2 == 0x9F) return 3;
  }
  if (c == 0xE3 && text.size() >= 3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;  // ideographic space
  if (c == 0xEF && text.size() >= 3 && byte(1) == 0xBB && byte(2) == 0xBF) return 3;  // byte-order mark
  return 0;
}

std::size_t blankEndingAt(std::string_view text) {
  for (std::size_t len = 1; len <= 3 && len <= text.size(); ++len) {
    if (blankAt(text.substr(text.size() - len)) == len) return len;
  }
  return 0;
}

std::string_view trimBlanks(std::string_view text) {
  while (std::size_t n = blankAt(text)) text.remove_prefix(n);
  while (std::size_t n = blankEndingAt(text)) text.remove_suffix(n);
  return text;
}

// Most cells are short plain integers: read them without the general parser.
bool smallInteger(std::string_view text, std::int32_t& out) {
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

// Plain decimals of at most 15 digits ("-12.5"): the digits are exact in a
// double and so is the power of ten, so one division rounds correctly.
bool shortDecimal(std::string_view text, double& out) {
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

}  // namespace

double cellToNumber(std::string_view cell) {
  double quick = 0;
  if (shortDecimal(cell, quick)) return quick;
  const std::string_view text = trimBlanks(cell);
  if (text.empty()) return 0;
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return runtime::textToNumber(text);
}

std::int32_t cellToInt(std::string_view cell) {
  std::int32_t small = 0;
  if (smallInteger(cell, small)) return small;
  return runtime::cutInt32(cellToNumber(cell));
}

}  // namespace tables
