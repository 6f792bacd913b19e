/*
 * Checks how a message row fills its numbered placeholders and that a text loader hands out shared
 * rows. Each placeholder case sets a text, applies setValue calls and compares what value() builds
 * from both. The loader test sets a value through one lookup and reads it back through another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "data/QXLocalMessage.h"
#include "data/QXTextLoader.h"
#include "tests/support/CaseName.h"
#include "tests/support/RowOf.h"

namespace {

// The fill step runs after the text is set and before value() is read; an empty one leaves the row
// with no values.
struct PlaceholderCase {
  const char* what;
  std::string text;
  std::function<void(QXLocalMessage&)> fill;
  std::string expected;
};
void PrintTo(const PlaceholderCase& c, std::ostream* os) { *os << c.what; }

class Placeholders : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(Placeholders, FillsOnlySetDigitsInBraces) {
  QXLocalMessage row;
  row.messageValue = GetParam().text;
  GetParam().fill(row);
  EXPECT_EQ(row.value(), GetParam().expected);
}

// Filling is a single pass: a value "${1}" put in for ${0} stays as text even though 1 is set. In
// "$${2}" the first dollar is copied and the rest becomes x.
INSTANTIATE_TEST_SUITE_P(
    LocalMessage, Placeholders,
    testing::Values(
        PlaceholderCase{"same placeholder twice", "${0}与${0}", [](QXLocalMessage& r) { r.setValue(0, 5); }, "5与5"},
        PlaceholderCase{"unset placeholder stays", "${0}/${1}", [](QXLocalMessage& r) { r.setValue(0, "a"); },
                        "a/${1}"},
        PlaceholderCase{"never set reads as written", "得到${0}金币", [](QXLocalMessage&) {}, "得到${0}金币"},
        PlaceholderCase{"dollar at the end", "100$", [](QXLocalMessage& r) { r.setValue(0, 1); }, "100$"},
        PlaceholderCase{"malformed forms are copied", "$0 ${x} ${12} ${3",
                        [](QXLocalMessage& r) {
                          // Value 1 is set, yet ${12} stays, since one digit must fill the braces.
                          // Value 3 is set too, but "${3" lacks its closing brace.
                          r.setValue(0, 9).setValue(1, 9).setValue(3, 9);
                        },
                        "$0 ${x} ${12} ${3"},
        PlaceholderCase{"dollar before a placeholder", "$${2}", [](QXLocalMessage& r) { r.setValue(2, "x"); }, "$x"},
        PlaceholderCase{"the other kind of placeholder is left alone", "{0} ${0}",
                        [](QXLocalMessage& r) { r.setValue(0, "v"); }, "{0} v"},
        PlaceholderCase{"numbers in their decimal form", "${0},${1},${2}",
                        [](QXLocalMessage& r) { r.setValue(0, 0.5).setValue(1, -3).setValue(2, 1e21); },
                        "0.5,-3,1e+21"},
        PlaceholderCase{"flags as their text", "${0}/${1}",
                        [](QXLocalMessage& r) { r.setValue(0, true).setValue(1, false); }, "true/false"},
        PlaceholderCase{"a later value replaces, none unsets", "${0}${1}",
                        [](QXLocalMessage& r) {
                          // The second call for 0 replaces a with b, and nullopt takes c away
                          // again, so ${1} reads as written.
                          r.setValue(0, "a").setValue(0, "b").setValue(1, "c").setValue(1, std::nullopt);
                        },
                        "b${1}"},
        PlaceholderCase{"a value holding a placeholder is not filled again", "${0}${1}",
                        [](QXLocalMessage& r) { r.setValue(0, "${1}").setValue(1, "z"); }, "${1}z"}),
    testsupport::CaseName());

TEST(LocalMessage, RowsAreSharedSoASecondCallerSeesTheFirstCallersValues) {
  // The last row has no messageValue column, and value() then gives nullopt, not an empty text.
  QXTextLoader<QXLocalMessage> loader(tables::TableBytes{"id\tmessageValue\ngold\t得到${0}金币\nempty\n"}, {});
  // The value is stored in the loader's own row and outlasts this call. Code that fills a row
  // should set each placeholder it uses, or it may show a value left by someone else.
  testsupport::rowOf(loader, "gold").setValue(0, 30);
  EXPECT_EQ(testsupport::rowOf(loader, "gold").value(), "得到30金币");
  EXPECT_EQ(testsupport::rowOf(loader, "gold").id, "gold");
  EXPECT_EQ(testsupport::rowOf(loader, "empty").value(), std::nullopt);
}

}  // namespace
