#include "security/QXRandomSeed.h"

#include <string>

#include "runtime/numbers.h"

QXRandomSeed::QXRandomSeed(double seed) : seed_(seed) {}

double QXRandomSeed::rand() {
  ++count_;
  const double product = seed_ * static_cast<double>(count_);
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
