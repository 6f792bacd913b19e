#pragma once
// Number conversions shared by the whole program. The game's texts and its
// "cut to an integer" rule follow ECMAScript, so traces, protection digests and
// the generator agree with the server byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// Truncate towards zero and wrap to 32 bits (ECMAScript ToInt32); NaN and the
// infinities give 0. The only sanctioned way to turn a double into an int.
std::int32_t cutInt32(double value);

// Same rule, unsigned result (ECMAScript ToUint32).
std::uint32_t cutUint32(double value);

// Shortest text that reads back as the same double, in ECMAScript layout:
// "0.5", "1e+21", "1e-7", "-0" gives "0", "NaN", "Infinity".
std::string numberToText(double value);

// Strict decimal parse: optional sign, digits with at most one point (at least
// one digit), optional exponent. Anything else, spaces included, gives NaN.
double textToNumber(std::string_view text);

// Length of a UTF-8 text in UTF-16 code units (how the game counts characters).
// A byte that does not start a valid sequence counts as one unit.
std::size_t utf16Length(std::string_view utf8);

}  // namespace runtime
