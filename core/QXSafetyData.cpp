#include "core/QXSafetyData.h"

#include <cmath>
#include <limits>

#include "core/LOGGER.h"
#include "runtime/numbers.h"

void QXSafetyData::setValue(double v) {
  const double hundredths = std::trunc(v * 100);  // the product in double precision, as peers compute it
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(hundredths))
    value_ = 0;
  else if (hundredths >= kMax)
    value_ = std::numeric_limits<std::int32_t>::max();
  else if (hundredths <= -kMax)
    value_ = -std::numeric_limits<std::int32_t>::max();
  else
    value_ = runtime::cutInt32(hundredths);
  shadow_ = shadowOf(value_);
}

double QXSafetyData::getValue() const {
  LOGGER_ASSERT(shadow_ == shadowOf(value_), "[QXSafetyData.getValue]stored value was changed");
  return value_ / 100.0;
}
