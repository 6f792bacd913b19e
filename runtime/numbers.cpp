#include "runtime/numbers.h"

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
  if (m < 0) m += kTwo32;
  return static_cast<std::uint32_t>(m);
}

std::string numberToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  std::string out;
  if (value < 0) {
    out.push_back('-');
    value = -value;
  }
  // Shortest round-trip digits, as d.ddde±x.
  std::array<char, 64> buf{};
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
  std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  std::size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits.push_back(c);
  int exp10 = 0;
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp10);

  const int k = static_cast<int>(digits.size());
  const int n = exp10 + 1;  // value = 0.digits × 10^n
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(digits, 0, static_cast<std::size_t>(n));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out.push_back(n - 1 >= 0 ? '+' : '-');
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

double textToNumber(std::string_view text) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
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
  const std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  bool valid = len != 0 && i + len <= utf8.size();
  for (std::size_t j = 1; valid && j < len; ++j) valid = (static_cast<unsigned char>(utf8[i + j]) & 0xC0) == 0x80;
  if (!valid) return {1, 1};
  return {len, len == 4 ? 2 : 1};
}
}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto [bytes, cost] = characterAt(utf8, i);
    units += cost;
    i += bytes;
  }
  return units;
}

std::string_view utf16Prefix(std::string_view utf8, std::size_t units) {
  std::size_t used = 0, end = 0;
  while (end < utf8.size()) {
    const auto [bytes, cost] = characterAt(utf8, end);
    if (used + cost > units) break;
    used += cost;
    end += bytes;
  }
  return utf8.substr(0, end);
}

}  // namespace runtime
