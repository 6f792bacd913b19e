#pragma once
// Number conversions shared by the whole program. The game's texts and its
// "cut to an integer" rule follow ECMAScript, so traces, protection digests and
// the generator agree with the server byte for byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// The wrap for values outside the 32-bit range, NaN and the infinities.
std::uint32_t wrapUint32(double value);

// Truncate towards zero and wrap to 32 bits (ECMAScript ToInt32); NaN and the
// infinities give 0. The only sanctioned way to turn a double into an int.
// Inline: the battle cuts numbers in every step, almost always in range,
// where the plain conversion already truncates towards zero.
inline std::int32_t cutInt32(double value) {
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
  return static_cast<std::int32_t>(wrapUint32(value));  // two's complement wrap (C++20)
}

// Same rule, unsigned result (ECMAScript ToUint32).
inline std::uint32_t cutUint32(double value) {
  if (value > -1.0 && value < 4294967296.0) return static_cast<std::uint32_t>(value);
  return wrapUint32(value);
}

// The shortest digits that read back as a finite value > 0 (those the text
// below is made of), and where the point goes: value = 0.DIGITS x 10^point.
struct ShortestDigits {
  std::array<char, 24> digits;
  int count;
  int point;
};
ShortestDigits shortestDigits(double positive);

// Shortest text that reads back as the same double, in ECMAScript layout:
// "0.5", "1e+21", "1e-7", "-0" gives "0", "NaN", "Infinity".
std::string numberToText(double value);
// The same text written into `out`, which has room for kNumberTextMax
// characters; its length. Nothing is allocated (the generator's draws).
inline constexpr std::size_t kNumberTextMax = 32;
std::size_t writeNumberText(double value, char* out);

// Strict decimal parse: optional sign, digits with at most one point (at least
// one digit), optional exponent. Anything else, spaces included, gives NaN.
double textToNumber(std::string_view text);

// Length of a UTF-8 text in UTF-16 code units (how the game counts characters).
// A byte that does not start a valid sequence counts as one unit.
std::size_t utf16Length(std::string_view utf8);
// The longest start of a UTF-8 text that holds at most UNITS UTF-16 code
// units, never cutting a character (an invalid byte counts as one unit).
std::string_view utf16Prefix(std::string_view utf8, std::size_t units);

}  // namespace runtime
