// Player names from the two built-in lists, and the join ticker.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "launcher/JoinUsNameCanvas.h"
#include "launcher/NameGenerator.h"
#include "launcher/NameLists.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "tests/support/ContextFixture.h"

namespace {

// Checks the built-in name lists, the mapping from random draws to names, and the pace and markup
// of the join ticker on a hand-driven clock. The ticker test counts pieces of markup with this
// helper, which resumes after each match and so counts no overlaps. The part must not be empty, or
// the search would never move on.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(NameLists, HaveTheirSizesFormsAndNoDuplicates) {
  // A set keeps one of several equal names, so a repeat in a list of the expected length lowers
  // the count.
  std::set<std::string_view> surnames(namelists::surnames.begin(), namelists::surnames.end());
  std::set<std::string_view> given(namelists::givenNames.begin(), namelists::givenNames.end());
  EXPECT_EQ(surnames.size(), 280u);
  EXPECT_EQ(given.size(), 2000u);
  int compound = 0;
  for (auto s : namelists::surnames) {
    const auto chars = runtime::utf16Length(s);
    EXPECT_TRUE(chars == 1 || chars == 2) << s;
    compound += chars == 2;
  }
  EXPECT_EQ(compound, 40);
  for (auto g : namelists::givenNames) {
    const auto chars = runtime::utf16Length(g);
    EXPECT_TRUE(chars == 1 || chars == 2) << g;
    // Read as unsigned char because a signed char would make bytes from 0x80 up negative and fail
    // the comparison.
    for (unsigned char c : g) EXPECT_GE(c, 0x80u) << g;  // no blank, letter, digit, '*' or markup
  }
}

TEST(NameGenerator, DrawsCoverBothEndsOfEachList) {
  EXPECT_EQ(NameGenerator::nameOf(0, 0), std::string(namelists::surnames.front()) + std::string(namelists::givenNames.front()));
  // The top draw must reach the last index without passing it: times 2000 given names it is
  // 1999.9999998, whose whole part is 1999.
  const double justBelowOne = 0.9999999999;
  EXPECT_EQ(NameGenerator::nameOf(justBelowOne, justBelowOne),
            std::string(namelists::surnames.back()) + std::string(namelists::givenNames.back()));
}

class JoinTicker : public testsupport::ContextFixture {
 protected:
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
};

TEST_F(JoinTicker, OneEntryEvery200MsUntilStopped) {
  JoinUsNameCanvas ticker(loop, "#00FF00");
  ticker.stop();  // before start: nothing
  ticker.start();
  loop.advance(199);
  EXPECT_EQ(ticker.entryCount(), 0);
  loop.advance(1);
  EXPECT_EQ(ticker.entryCount(), 1);
  // Four more periods of 200 ms bring the single entry to five.
  loop.advance(800);
  EXPECT_EQ(ticker.entryCount(), 5);
  const std::string& html = ticker.field().htmlText();
  EXPECT_EQ(count(html, "加入了游戏"), 5u);
  EXPECT_EQ(count(html, "<font size='14' color='#FFFF00'>"), 5u);
  EXPECT_EQ(count(html, "<font size='14' color='#00FF00'>加入了游戏</font></br>"), 5u);
  ticker.stop();
  loop.advance(1000);
  EXPECT_EQ(ticker.entryCount(), 5);
}

}  // namespace
