#include "security/QXRandomSeed.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "runtime/numbers.h"

namespace {

// The draw of a positive product whose text has no exponent, without making
// the text: its characters are the shortest round-trip digits (those
// runtime::numberToText lays out) with zeros before or after them, and its
// last five, all digits, read as a whole number. Nothing for any other
// product (sign, zero, exponent form, not finite), which takes the text.
std::optional<double> lastFiveDigitsOfText(double product) {
  if (!(product > 0) || !std::isfinite(product)) return std::nullopt;
  std::array<char, 40> scientific{};
  const auto written =
      std::to_chars(scientific.data(), scientific.data() + scientific.size(), product, std::chars_format::scientific);
  if (written.ec != std::errc{}) return std::nullopt;
  // d[.ddd]e±x: the digits, then the power of ten of the first.
  std::array<char, 24> digits{};
  int count = 0;
  const char* at = scientific.data();
  for (; at < written.ptr && *at != 'e'; ++at)
    if (*at != '.') digits[static_cast<std::size_t>(count++)] = *at;
  if (at == written.ptr) return std::nullopt;
  int power = 0;
  ++at;
  if (at < written.ptr && *at == '+') ++at;
  if (std::from_chars(at, written.ptr, power).ec != std::errc{}) return std::nullopt;
  const int n = power + 1;  // product = 0.digits x 10^n
  // The text without its point: digits and zeros after them (k <= n <= 21),
  // the digits alone (0 < n < k), or "0" and -n zeros before them (-6 < n <= 0).
  if (n > 21 || n <= -6) return std::nullopt;
  const int zerosBefore = n <= 0 ? 1 - n : 0;
  const int zerosAfter = n > count ? n - count : 0;
  const int length = zerosBefore + count + zerosAfter;
  double tail = 0;
  for (int i = std::max(0, length - 5); i < length; ++i) {
    const int digit = i < zerosBefore || i >= zerosBefore + count ? 0 : digits[static_cast<std::size_t>(i - zerosBefore)] - '0';
    tail = tail * 10 + digit;
  }
  return tail;
}

}  // namespace

QXRandomSeed::QXRandomSeed(double seed) : seed_(seed) {}

double QXRandomSeed::rand() {
  ++count_;
  const double product = seed_ * static_cast<double>(count_);
  if (const auto tail = lastFiveDigitsOfText(product)) return *tail / 100000.0;
  std::string text = runtime::numberToText(product);
  if (const auto point = text.find('.'); point != std::string::npos) text.erase(point, 1);
  // The last five characters, which may hold a sign or an exponent: read them as they are.
  if (text.size() > 5) text.erase(0, text.size() - 5);
  return runtime::textToNumber(text) / 100000.0;
}

bool QXRandomSeed::isHit(double chance) {
  const double r = rand();
  return runtime::cutInt32(r * 100.0) < runtime::cutInt32(chance * 100.0);
}

double QXRandomSeed::betweenNumber(double a, double b) {
  const double r = rand();
  return a + (b - a) * r;
}

double QXRandomSeed::betweenInt(std::int32_t a, std::int32_t b) {
  const double r = rand();
  const double da = static_cast<double>(a);
  const double db = static_cast<double>(b);
  return static_cast<double>(runtime::cutInt32(da + (db - da) * r));
}
