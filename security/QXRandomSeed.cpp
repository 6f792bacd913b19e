#include "security/QXRandomSeed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/numbers.h"

QXRandomSeed::QXRandomSeed(double seed) : seed_(seed) {}

double QXRandomSeed::rand() {
  ++count_;
  const double product = seed_ * static_cast<double>(count_);
  std::array<char, runtime::kNumberTextMax> text{};
  const std::size_t written = runtime::writeNumberText(product, text.data());
  const auto size = static_cast<std::size_t>(std::remove(text.data(), text.data() + written, '.') - text.data());
  // The last five characters, read as a number. They are nearly always
  // digits, whose number is exact; a sign or an exponent among them goes
  // through the whole reading.
  const std::size_t from = size > 5 ? size - 5 : 0;
  std::int32_t tail = 0;
  for (std::size_t i = from; i < size; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return runtime::textToNumber(std::string_view(text.data() + from, size - from)) / 100000.0;
    tail = tail * 10 + (c - '0');
  }
  return static_cast<double>(tail) / 100000.0;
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
