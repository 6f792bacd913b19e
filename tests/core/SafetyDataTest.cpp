/*
 * Pins down how the number holders keep a value: cut to whole hundredths toward zero, held inside
 * an integer range, and verified on read so that a change made behind the holder's back throws.
 * The narrow and the wide holder share the cut and differ in where they stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/QXSafetyData.h"

namespace {

TEST(SafetyDataTest, NewHolderReadsZero) { EXPECT_EQ(QXSafetyData().getValue(), 0.0); }

TEST(SafetyDataTest, ValuesAreCutToHundredthsTowardZero) {
  struct Case {
    double in;
    double out;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The cut applies to the binary product, not to the decimal as written: 0.57 x 100 is just under
  // 57, so 56 hundredths remain. Negative values mirror this: -0.29 gives -0.28, where rounding
  // down would give -0.29. NaN becomes 0.
  const Case cases[] = {
      {0, 0},
      {0.29, 0.28},  // 0.29 x 100 = 28.999999999999996: peers read 0.28 too
      {0.57, 0.56},
      {0.58, 0.57},
      {1.15, 1.14},
      {2.3, 2.29},
      {4.35, 4.34},
      {0.3, 0.3},
      {0.07, 0.07},
      {0.1, 0.1},
      {0.14, 0.14},
      {3.7, 3.7},
      {99.99, 99.99},
      {-1.5, -1.5},
      {-0.29, -0.28},
      {12.345, 12.34},
      {1.005, 1},
      {nan, 0},
      {21474836.47, 21474836.47},   // 2147483647 hundredths: the largest kept unchanged
      {-21474836.47, -21474836.47},
  };
  for (const Case& c : cases) {
    QXSafetyData holder;
    holder.setValue(c.in);
    EXPECT_EQ(holder.getValue(), c.out) << "set " << c.in;
  }
}

TEST(SafetyDataTest, HundredthsBeyondThe32BitRangeStopAtItsEnds) {
  struct Case {
    double in;
    double out;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Both ends have the same size: the lowest count is -2147483647, one above the 32-bit minimum.
  const Case cases[] = {
      {21474836.48, 21474836.47},
      {1e12, 21474836.47},
      {inf, 21474836.47},
      {-1e12, -21474836.47},
      {-inf, -21474836.47},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QXSafetyData(c.in).getValue(), c.out) << "set " << c.in;
  }
}

TEST(SafetyDataTest, TheWideHolderKeepsValuesPastTheNarrowRangeWhole) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double in, out;
  } cases[] = {
      {150000000, 150000000},       // 15,000,000,000 hundredths: past 32 bits
      {21474836.48, 21474836.48},  // where the narrow holder stops
      {-150000000.5, -150000000.5},
      {0.29, 0.28},  // the same cut toward zero as the narrow holder
      {1e300, 92233720368547758.07},
      {inf, 92233720368547758.07},
  };
  // Near 9.2e16 neighbouring doubles lie 16 apart, so the upper limit cannot be held to the
  // hundredth and is compared with a small tolerance.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(QXWideSafetyData(c.in).getValue(), c.out) << "set " << c.in;
  EXPECT_EQ(QXSafetyData(150000000).getValue(), 21474836.47) << "the battle counters keep their range";
}

TEST(SafetyDataTest, ACopyKeepsItsValue) {
  QXSafetyData original(12.5);
  QXSafetyData copy = original;
  original.setValue(1);
  EXPECT_EQ(copy.getValue(), 12.5);
  EXPECT_EQ(original.getValue(), 1);
}

TEST(SafetyDataTest, AStoredValueChangedFromOutsideFailsOnRead) {
  QXSafetyData holder(5);
  unsigned char bytes[sizeof(QXSafetyData)];
  std::memcpy(bytes, &holder, sizeof holder);
  bytes[0] ^= 0x01;  // what a memory editor does to the count
  // The cast to void* marks overwriting a class object byte by byte as intended.
  std::memcpy(static_cast<void*>(&holder), bytes, sizeof holder);
  EXPECT_THROW(holder.getValue(), std::runtime_error);
  // A write does not verify the old content, so it makes a holder that failed on read usable
  // again.
  holder.setValue(2);
  EXPECT_EQ(holder.getValue(), 2);
}

}  // namespace
