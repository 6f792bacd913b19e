/*
 * Orders dotted versions part by part from the left, where the first unequal part decides. Digits
 * are compared as text of any length, so no part can overflow an integer.
 */
#include "launcher/update/PackVersion.h"

#include <algorithm>

namespace pack {

namespace {

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A part of zeros becomes empty, so "0" equals "000" and is smaller than any other number.
std::string_view withoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// The part before the next "." of `rest`, which moves past it.
std::string_view nextPart(std::string_view& rest) {
  // Without a dot the whole rest is the part and the rest becomes empty, so further calls yield
  // empty parts.
  const std::size_t dot = rest.find('.');
  const std::string_view part = rest.substr(0, dot);
  rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
  return part;
}

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

int compareVersionPart(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return 0;
  if (allDigits(a) && allDigits(b)) {
    // Any number of digits: a longer number without leading zeros is larger.
    const std::string_view x = withoutLeadingZeros(a);
    const std::string_view y = withoutLeadingZeros(b);
    // "10" against "9" has sizes 2 and 1 and gives 1; equal sizes make text order the same as
    // number order.
    if (x.size() != y.size()) return x.size() > y.size() ? 1 : -1;
    return sign(x.compare(y));
  }
  return sign(a.compare(b));
}

// "1.2" and "1.2.5" are not newer than each other, because the missing third part compares as
// equal.
bool isNewerVersion(std::string_view a, std::string_view b, std::size_t parts) {
  for (std::size_t i = 0; i < parts; ++i) {
    const int order = compareVersionPart(nextPart(a), nextPart(b));
    if (order != 0) return order > 0;
  }
  return false;
}

}  // namespace pack
