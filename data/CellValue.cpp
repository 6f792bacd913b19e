/*
 * Reads the cells that the quick integer and decimal readings turn down: blanks are trimmed from
 * both ends by their UTF-8 bytes, then an empty rest, the infinities and other numbers are told
 * apart.
 */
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
    // U+2000 to U+200A, the line and paragraph separators, and U+202F.
    if (b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
    if (b1 == 0x81 && b2 == 0x9F) return 3;
  }
  if (c == 0xE3 && text.size() >= 3 && byte(1) == 0x80 && byte(2) == 0x80) return 3;  // ideographic space
  if (c == 0xEF && text.size() >= 3 && byte(1) == 0xBB && byte(2) == 0xBF) return 3;  // byte-order mark
  return 0;
}

std::size_t blankEndingAt(std::string_view text) {
  // The blank must fill the whole suffix: for " 5" the two-byte try finds a blank of length 1, not
  // 2, so the digit stays.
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

}  // namespace

double cellToNumberSlow(std::string_view cell) {
  const std::string_view text = trimBlanks(cell);
  if (text.empty()) return 0;
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return runtime::textToNumber(text);
}

// Tries the quick decimal reading first: "12.7" becomes 127 / 10 there and is then cut to an
// integer.
std::int32_t cellToIntSlow(std::string_view cell) { return runtime::cutInt32(cellToNumber(cell)); }

}  // namespace tables
