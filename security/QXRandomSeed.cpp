#include "security/QXRandomSeed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "runtime/numbers.h"

QXRandomSeed::QXRandomSeed(double seed) : seed_(seed) {}

namespace {

// The last five characters of the text, its point taken out, read as a number
// (the rule itself; every layout).
double tailByText(double product) {
  std::array<char, runtime::kNumberTextMax> text{};
  const std::size_t written = runtime::writeNumberText(product, text.data());
  const auto size = static_cast<std::size_t>(std::remove(text.data(), text.data() + written, '.') - text.data());
  const std::size_t from = size > 5 ? size - 5 : 0;
  std::int32_t tail = 0;
  for (std::size_t i = from; i < size; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return runtime::textToNumber(std::string_view(text.data() + from, size - from));
    tail = tail * 10 + (c - '0');
  }
  return tail;
}

// The same number without writing the text, for the layouts without an
// exponent. Their text, its point taken out, is the sign, then the digits of
// a whole number (zeros first for a value below 1, zeros after the shortest
// digits for a whole one): its last five characters are that number's five
// last digits, or, when the text has fewer than five, all of it with the sign.
double tail(double product) {
  constexpr std::uint32_t kFive = 100000;
  const double magnitude = std::fabs(product);
  const bool negative = product < 0;
  if (magnitude < 9007199254740992.0) {
    // Below 2^53 a whole number is its own shortest text (neighbours lie 1 apart at most).
    const auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) {
      if (negative && whole < 10000) return -static_cast<double>(whole);
      return static_cast<double>(whole % kFive);
    }
  }
  if (!(magnitude >= 1e-6 && magnitude < 1e21)) return tailByText(product);
  const runtime::ShortestDigits shortest = runtime::shortestDigits(magnitude);
  const int count = shortest.count, point = shortest.point;
  // The fixed layouts only (a value just below 1e-6 may still write an exponent).
  if (point <= -6 || point > 21) return tailByText(product);
  std::uint32_t last = 0;  // the shortest digits' last five, as a number
  for (int i = count > 5 ? count - 5 : 0; i < count; ++i)
    last = last * 10 + static_cast<std::uint32_t>(shortest.digits[static_cast<std::size_t>(i)] - '0');
  if (point > count) {
    // A whole number: its shortest digits, then point - count zeros.
    constexpr std::uint32_t kPowers[] = {1, 10, 100, 1000, 10000};
    const int zeros = point - count;
    last = zeros >= 5 ? 0 : last * kPowers[zeros] % kFive;
  }
  const int length = point >= count ? point : point > 0 ? count : 1 - point + count;
  if (negative && length < 5) return -static_cast<double>(last);
  return static_cast<double>(last);
}

}  // namespace

double QXRandomSeed::rand() {
  ++count_;
  return tail(seed_ * static_cast<double>(count_)) / 100000.0;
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
