/*
 * Pins down how numbers become text and back, how doubles are cut to 32-bit integers, and how
 * UTF-8 text is measured and shortened in UTF-16 units. The first two tests fix each direction by
 * table, and the round-trip test then chains them, so the text written for a double must read back
 * as the same double.
 */
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TextCase {
  double value;
  const char* text;
};

TEST(NumberToText, EcmaScriptLayout) {
  // The rows sit on both sides of the switch to exponent form: 1e20 is written out in digits but
  // 1e21 is not, and 1e-6 stays decimal while 1e-7 does not. Negative zero loses its sign.
  const TextCase cases[] = {
      {0.5, "0.5"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000"},
      {1e-7, "1e-7"},
      {1e-6, "0.000001"},
      {6913.745669999999, "6913.745669999999"},
      {-0.0, "0"},
      {0.0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {123456789.0 * 3, "370370367"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-12.5, "-12.5"},
      {123e-20, "1.23e-18"},
      {1.5e300, "1.5e+300"},
      {100, "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(runtime::numberToText(c.value), c.text) << c.text;
}

TEST(TextToNumber, StrictGrammar) {
  // NaN in the value column marks text that must be refused. Text out of range is not refused:
  // 1e400 gives infinity and 1e-400 gives 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TextCase cases[] = {
      {0.5, "0.5"},
      {370370367, "370370367"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {nan, " 12 "},
      {5, "+5"},
      {-5, "-5"},
      {nan, "1e"},
      {0.5, ".5"},
      {5, "5."},
      {nan, "0x10"},
      {nan, "Infinity"},
      {nan, ""},
      {nan, "."},
      {nan, "-"},
      {nan, "1.2.3"},
      {nan, "12abc"},
      {1e21, "1e+21"},
      {1e-7, "1E-7"},
      {std::numeric_limits<double>::infinity(), "1e400"},
      {-std::numeric_limits<double>::infinity(), "-12e99999"},
      {0.0, "1e-400"},
      {0.0, "0.0000e-99999"},
  };
  for (const auto& c : cases) {
    double got = runtime::textToNumber(c.text);
    // NaN is unequal even to itself, so EXPECT_EQ could not check these rows.
    if (std::isnan(c.value))
      EXPECT_TRUE(std::isnan(got)) << '"' << c.text << "\" gave " << got;
    else
      EXPECT_EQ(got, c.value) << '"' << c.text << '"';
  }
}

TEST(NumberText, RoundTripsEveryShape) {
  // 9007199254740993 is 2^53 + 1, which a double can't hold, so the value tested is its rounded
  // neighbour; 4.9e-320 is subnormal.
  const double values[] = {1.0 / 3, 2.0 / 3e10, 9007199254740993.0, 4.9e-320, 1e22, 123.456e-10};
  for (double v : values) EXPECT_EQ(runtime::textToNumber(runtime::numberToText(v)), v) << v;
}

TEST(CutInt32, TruncatesAndWraps) {
  // The fraction is dropped towards zero first, then the result wraps modulo 2^32: 4294967295.5
  // becomes 4294967295 and then -1. 1e300 gives 0 because a double that large is a multiple of
  // 2^32.
  const struct {
    double in;
    std::int32_t out;
  } cases[] = {
      {1.9, 1},
      {-1.9, -1},
      {2147483647.0, 2147483647},
      {2147483648.0, -2147483647 - 1},
      {4294967296.0 + 5, 5},
      {-4294967296.0 - 5, -5},
      {1e300, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
      {-std::numeric_limits<double>::infinity(), 0},
      {-0.0, 0},
      {-0.5, 0},
      {2147483647.9, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.9, -2147483647 - 1},
      {-2147483649.0, 2147483647},
      {4294967295.5, -1},
      {4294967296.0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runtime::cutInt32(c.in), c.out) << c.in;
    // The in-range shortcut and the general wrap agree on every case.
    EXPECT_EQ(runtime::cutUint32(c.in), runtime::wrapUint32(c.in)) << c.in;
    EXPECT_EQ(runtime::cutUint32(c.in), static_cast<std::uint32_t>(c.out)) << c.in;
  }
}

TEST(Utf16Length, CountsCodeUnits) {
  EXPECT_EQ(runtime::utf16Length(""), 0u);
  EXPECT_EQ(runtime::utf16Length("abc"), 3u);
  EXPECT_EQ(runtime::utf16Length("充值暂未开放"), 6u);
  EXPECT_EQ(runtime::utf16Length("\xF0\x9F\x98\x80"), 2u);  // outside the BMP: a surrogate pair
  EXPECT_EQ(runtime::utf16Length("\xE5\x85"), 2u);          // truncated sequence: one per byte
}

TEST(Utf16Prefix, KeepsWholeCharactersUpToTheUnits) {
  // A character that does not fit whole is left out: the emoji takes two units, so a limit of 2
  // after "a" keeps just "a", and 3 keeps both.
  const struct {
    const char* text;
    std::size_t units;
    const char* prefix;
  } cases[] = {{"abcdefgh", 6, "abcdef"},   {"你好", 6, "你好"},   {"今天一起去打魔王吧", 6, "今天一起去打"},
               {"a\xF0\x9F\x98\x80" "b", 2, "a"}, {"a\xF0\x9F\x98\x80" "b", 3, "a\xF0\x9F\x98\x80"}, {"", 4, ""}};
  for (const auto& c : cases) EXPECT_EQ(runtime::utf16Prefix(c.text, c.units), c.prefix) << c.text << " " << c.units;
}

}  // namespace
