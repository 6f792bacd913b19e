/*
 * Converts between doubles and their text in the notation ECMAScript uses, wraps doubles to 32
 * bits, and measures UTF-8 text in UTF-16 units. `numberToText` goes through `writeNumberText`,
 * which lays out the digits and decimal point that `shortestDigits` extracts. `textToNumber`
 * checks the grammar itself and leaves the value to `from_chars`.
 */
#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace runtime {

std::uint32_t wrapUint32(double value) {
  if (!std::isfinite(value)) return 0;
  double t = std::trunc(value);
  constexpr double kTwo32 = 4294967296.0;
  double m = std::fmod(t, kTwo32);  // exact for every finite double
  // `fmod` keeps the sign of its input, so -1 arrives as -1 and becomes 4294967295. The sum stays
  // below 2^32, so the cast is in range.
  if (m < 0) m += kTwo32;
  return static_cast<std::uint32_t>(m);
}

// Expects a finite value above zero. 123.45 is printed as 1.2345e+02, giving the digits 12345 and
// `point` 3.
ShortestDigits shortestDigits(double positive) {
  // Shortest round-trip digits, as d.ddde±x.
  std::array<char, 32> sci{};
  const auto res = std::to_chars(sci.data(), sci.data() + sci.size(), positive, std::chars_format::scientific);
  ShortestDigits out{};
  // Counted in a local: a count in `out` would be read back after every digit's store (a char may alias it).
  int count = 0;
  const char* c = sci.data();
  for (; c < res.ptr && *c != 'e'; ++c)
    if (*c != '.') out.digits[static_cast<std::size_t>(count++)] = *c;
  out.count = count;
  int exp10 = 0;
  // `from_chars` accepts a '-' but not a '+', so the plus sign is stepped over.
  std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), res.ptr, exp10);
  out.point = exp10 + 1;
  return out;
}

// `out` needs room for `kNumberTextMax` characters; no terminator is written, and the length is
// returned.
std::size_t writeNumberText(double value, char* out) {
  char* at = out;
  const auto put = [&at](std::string_view part) { at = std::copy(part.begin(), part.end(), at); };
  if (std::isnan(value)) {
    put("NaN");
    return static_cast<std::size_t>(at - out);
  }
  // Comes before the sign test and also catches -0, which is written as "0".
  if (value == 0) {
    put("0");
    return 1;
  }
  if (value < 0) {
    *at++ = '-';
    value = -value;
  }
  if (std::isinf(value)) {
    put("Infinity");
    return static_cast<std::size_t>(at - out);
  }
  const ShortestDigits shortest = shortestDigits(value);
  const int k = shortest.count;
  const std::string_view digits(shortest.digits.data(), static_cast<std::size_t>(k));
  const int n = shortest.point;  // value = 0.digits × 10^n
  const auto zeros = [&at](int count) { at = std::fill_n(at, count, '0'); };
  // The position n of the point picks the layout. 1500 has digits 15 and n = 4, so two zeros
  // follow; 123.45 has n = 3 and is split; 0.00012 has n = -3 and gets three zeros after "0.".
  // Outside those ranges the exponent form is used: 1e21 has n = 22 and gives "1e+21", 1e-7 has n
  // = -6 and gives "1e-7".
  if (k <= n && n <= 21) {
    put(digits);
    zeros(n - k);
  } else if (0 < n && n <= 21) {
    put(digits.substr(0, static_cast<std::size_t>(n)));
    *at++ = '.';
    put(digits.substr(static_cast<std::size_t>(n)));
  } else if (-6 < n && n <= 0) {
    put("0.");
    zeros(-n);
    put(digits);
  } else {
    *at++ = digits[0];
    if (k > 1) {
      *at++ = '.';
      put(digits.substr(1));
    }
    *at++ = 'e';
    *at++ = n - 1 >= 0 ? '+' : '-';
    at = std::to_chars(at, out + kNumberTextMax, std::abs(n - 1)).ptr;
  }
  return static_cast<std::size_t>(at - out);
}

std::string numberToText(double value) {
  std::array<char, kNumberTextMax> text{};
  return std::string(text.data(), writeNumberText(value, text.data()));
}

// The whole text must be a decimal number, or the result is NaN: blanks, an empty text and
// "Infinity" are refused, while "5." and ".5" pass.
double textToNumber(std::string_view text) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The sign is left out of the parsed range because `from_chars` rejects '+'; it is applied at
  // the very end, so "-0" gives -0.
  const std::size_t bodyStart = i;
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++intDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return kNaN;
  const std::size_t mantissaEnd = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return kNaN;
  }
  if (i != text.size()) return kNaN;

  double value = 0;
  auto res = std::from_chars(text.data() + bodyStart, text.data() + text.size(), value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: decide by where the first
    // significant digit lands.
    long long firstDigitPos = 0;  // power of ten of the leading significant digit
    bool found = false;
    // The first integer digit stands for 10^(intDigits - 1), and each zero passed lowers that by
    // one. In "0.001e400" the 1 sits at -3, and -3 + 400 is above 0, so the result is infinity;
    // "1e-400" gives 0.
    long long pos = static_cast<long long>(intDigits) - 1;
    for (std::size_t j = bodyStart; j < mantissaEnd; ++j) {
      if (text[j] == '.') continue;
      if (text[j] != '0') {
        firstDigitPos = pos;
        found = true;
        break;
      }
      --pos;
    }
    long long exponent = 0;
    if (mantissaEnd < text.size()) {
      std::size_t e = mantissaEnd + 1;
      bool expNeg = text[e] == '-';
      if (text[e] == '+' || text[e] == '-') ++e;
      // Stops adding digits once the exponent reaches 100000, so a very long one cannot overflow.
      for (; e < text.size() && exponent < 100000; ++e) exponent = exponent * 10 + (text[e] - '0');
      if (expNeg) exponent = -exponent;
    }
    value = (found && firstDigitPos + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    return kNaN;
  }
  return negative ? -value : value;
}

namespace {
// The byte length of the character at I and its UTF-16 units; an invalid byte is one of each.
std::pair<std::size_t, std::size_t> characterAt(std::string_view utf8, std::size_t i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  // The lead byte's high bits give the length; a continuation byte in this place gives 0 and so
  // counts as invalid.
  const std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  bool valid = len != 0 && i + len <= utf8.size();
  for (std::size_t j = 1; valid && j < len; ++j) valid = (static_cast<unsigned char>(utf8[i + j]) & 0xC0) == 0x80;
  if (!valid) return {1, 1};
  // Four-byte characters lie above U+FFFF and need a surrogate pair in UTF-16.
  return {len, len == 4 ? 2 : 1};
}
}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [bytes, cost] = characterAt(utf8, i);
    units += cost;
    // At least 1 for invalid bytes too, so the loop ends on any input.
    i += bytes;
  }
  return units;
}

std::string_view utf16Prefix(std::string_view utf8, std::size_t units) {
  std::size_t used = 0, end = 0;
  while (end < utf8.size()) {
    const auto [bytes, cost] = characterAt(utf8, end);
    // A surrogate pair is never split: with one unit left, a four-byte character is dropped whole
    // and the prefix comes out one unit short.
    if (used + cost > units) break;
    used += cost;
    end += bytes;
  }
  // The result points into the caller's text and is valid only as long as that is.
  return utf8.substr(0, end);
}

}  // namespace runtime
