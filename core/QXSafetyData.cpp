#include "core/QXSafetyData.h"

#include <cmath>
#include <limits>

#include "core/LOGGER.h"

template <class Count>
  requires(std::is_same_v<Count, std::int32_t> || std::is_same_v<Count, std::int64_t>)
void BasicSafetyData<Count>::setValue(double v) {
  const double hundredths = std::trunc(v * 100);  // the product in double precision, as peers compute it
  constexpr Count kMax = std::numeric_limits<Count>::max();
  // The count's largest value as a double is 2^31 - 1 or 2^63 (rounded up), so
  // anything at or past it stops there.
  constexpr double kMaxAsDouble = static_cast<double>(kMax);
  if (std::isnan(hundredths))
    value_ = 0;
  else if (hundredths >= kMaxAsDouble)
    value_ = kMax;
  else if (hundredths <= -kMaxAsDouble)
    value_ = -kMax;
  else
    value_ = static_cast<Count>(hundredths);  // within range: exact
  shadow_ = shadowOf(value_);
}

template <class Count>
  requires(std::is_same_v<Count, std::int32_t> || std::is_same_v<Count, std::int64_t>)
double BasicSafetyData<Count>::getValue() const {
  LOGGER_ASSERT(shadow_ == shadowOf(value_), "[QXSafetyData.getValue]stored value was changed");
  return static_cast<double>(value_) / 100.0;
}

template class BasicSafetyData<std::int32_t>;
template class BasicSafetyData<std::int64_t>;
