/*
 * Exercises the page that pours experience from a shared ball into a chosen warrior, refills the
 * ball and raises its limit. Plain tests cover the ball's states and the price shown; the screen
 * tests set account values, open the page, click, and feed the server's answers back in. An
 * injection may open a timed window with a coefficient kept on the account, and its count-down
 * runs on whether or not the page is open. Time moves only when a test asks for frames, at 25 to
 * the second, so the clock texts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "features/warriors/screens/QXWarriorExpSubPanel.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "tests/features/WarriorScreenFixture.h"

namespace {

using namespace warriorscreentest;
using ExpPanel = QXWarriorExpSubPanel;
using Ball = ExpPanel::BallState;

TEST(WarriorExpRules, BallStatesAndTheRaiseCostShown) {
  // The first flag tells whether the ball can be filled, the second whether it can be injected.
  // Both hold for a ball between empty and full; at either end one of them drops out.
  struct Case {
    int exp, limit;
    Ball ball;
  };
  const Case cases[] = {
      {0, 1000, {"frame_empty", true, false}},    // nothing to inject, a fill is offered
      {1, 1000, {"frame_normal", true, true}},
      {999, 1000, {"frame_normal", true, true}},
      {1000, 1000, {"frame_full", false, true}},  // nothing to fill
      {1500, 1000, {"frame_full", false, true}},  // above a lowered ceiling: still full
  };
  for (const Case& c : cases) EXPECT_EQ(ExpPanel::ballState(c.exp, c.limit), c.ball) << c.exp << "/" << c.limit;
  // The next raise's price, and the last one's once all five are bought.
  EXPECT_EQ(ExpPanel::shownRaiseCount(0, 5), 0);
  // The number of raises bought doubles as the index of the next price. With 5 of 5 bought there
  // is no price at index 5, so the last one, index 4, stays on show.
  EXPECT_EQ(ExpPanel::shownRaiseCount(4, 5), 4);
  EXPECT_EQ(ExpPanel::shownRaiseCount(5, 5), 4);
}

// The fixture's login: 501 (ready), 502 and 503 won over, all at level 3; manor 12.
class ExpPage : public WarriorScreen {
 protected:
  // Set for each test before any login, so the ball starts between empty and full, at 600 of 1000,
  // even for the test that has no warriors.
  ExpPage() {
    pushTasks(0, "ing", 24500);
    account.crystalExp = 600;
    account.expLimit = 1000;
  }
  ExpPanel* open() { return openPage<ExpPanel>(6); }
  Node& named(ExpPanel& page, std::string_view name) {
    Node* node = uitest::find(*page.mainClip(), name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  std::string_view frame(ExpPanel& page, std::string_view name) { return frameOf(*page.mainClip(), name); }
  // Reads the clip around the button, such as mc_inject, while the clicks go to the button itself,
  // such as btn_inject.
  bool canPress(ExpPanel& page, std::string_view clip) { return named(page, clip).mouseEnabled(); }
  // Every warrior logs in at level 3, so the gain is the new level less 3: level 5 gives 2. The
  // ball argument is what remains in the ball afterwards. A coefficient of 1 shows the small
  // window, 2 the big one, and 0 opens none.
  static Value injected(int id, int lvl, int exp, int ball, int coefficient) {
    return Value::object({{"crystalExp", ball}, {"userWarriorId", id}, {"deltaExp", 100}, {"deltaLvl", lvl - 3},
                          {"exp", exp}, {"lvl", lvl}, {"coefficient", coefficient}});
  }
};

TEST_F(ExpPage, InjectsTheChosenWarriorAndCountsTheWindowDownToAReset) {
  login();
  ExpPanel* page = open();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->chosenWarrior(), nullptr);
  EXPECT_EQ(page->chosenWarrior()->userWarriorID(), 501) << "row 0: the battle list's warrior first";
  EXPECT_EQ(frame(*page, "mc_crystal_ball"), "frame_normal");
  EXPECT_EQ(text(*page->mainClip(), "txt_exp"), "600/1000");
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_lvl"), "Lv3");
  EXPECT_EQ(text(*page->mainClip(), "txt_value"), "<b>0/230</b>");
  EXPECT_TRUE(canPress(*page, "mc_inject"));
  EXPECT_EQ(text(*page->mainClip(), "txt_makeup_cost"), "10");
  EXPECT_EQ(text(*page->mainClip(), "txt_add_limit_cost"), "20");
  EXPECT_EQ(text(*page->mainClip(), "txt_add_limit"), "上限增加500");
  EXPECT_EQ(frame(*page, "mc_times"), "frame_original");

  click(named(*page, "btn_inject"));
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::INJECT_EXP})) << "no gold, no question";
  EXPECT_EQ(sent[0].second["userWarriorId"].toInt(), 501);
  // The injection uses up the ball and lifts 501 from level 3 to 5. The coefficient of 2 opens the
  // big window, which starts at five minutes.
  answer(QXDownwardProtocol::INJECT_EXP, injected(501, 5, 20, 0, 2));
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_lvl"), "Lv5");
  EXPECT_EQ(frame(*page, "mc_crystal_ball"), "frame_empty");
  EXPECT_FALSE(canPress(*page, "mc_inject")) << "an empty ball injects nothing";
  EXPECT_EQ(frame(*page, "mc_times"), "frame_big_time");
  EXPECT_EQ(text(*page->mainClip(), "txt_time"), "05:00");
  EXPECT_EQ(account.crystalCoefficient, 2);
  // 25 frames make a second, so this is one minute off the five.
  frames(25 * 60);
  EXPECT_EQ(text(*page->mainClip(), "txt_time"), "04:00");
  // Four minutes are left, which is 240 seconds. One second more makes sure the end has passed and
  // the reset has been drawn.
  frames(25 * 241);
  EXPECT_EQ(frame(*page, "mc_times"), "frame_original");
  EXPECT_EQ(text(*page->mainClip(), "txt_time"), "");
  EXPECT_EQ(account.crystalCoefficient, 0);
}

TEST_F(ExpPage, AWindowEndsWhileThePageIsClosedAndTheNextOpeningShowsNone) {
  login();
  ASSERT_NE(open(), nullptr);
  answer(QXDownwardProtocol::INJECT_EXP, injected(501, 4, 0, 300, 1));
  QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR);
  settle();
  // 100 of the window's 300 seconds pass with the page closed. The 200 that remain are the 03:20
  // shown on reopening.
  frames(25 * 100);
  EXPECT_EQ(account.crystalCoefficient, 1) << "the window runs on without the page";
  ExpPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(frame(*page, "mc_times"), "frame_small_time");
  EXPECT_EQ(text(*page->mainClip(), "txt_time"), "03:20");
  QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR);
  settle();
  // One second beyond the 200 left, so the window ends while no page is there to see it.
  frames(25 * 201);
  EXPECT_EQ(account.crystalCoefficient, 0) << "the proxy's count-down ends the window";
  page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(frame(*page, "mc_times"), "frame_original");
  EXPECT_EQ(text(*page->mainClip(), "txt_time"), "");
  // An answer that opens no window stops the indicator at once.
  answer(QXDownwardProtocol::INJECT_EXP, injected(501, 4, 10, 200, 0));
  EXPECT_EQ(frame(*page, "mc_times"), "frame_original");
  EXPECT_EQ(text(*page->mainClip(), "txt_time"), "");
}

TEST_F(ExpPage, TheLoginsWindowCountsOnAndAWindowAlreadyOverEndsTheCoefficient) {
  login();
  // The event carries just the seconds left, so the coefficient has to be on the account before it
  // is sent. With 1 set and 90 seconds to go, the page opens on the small window at 01:30.
  account.crystalCoefficient = 1;
  QXFunctionManager::instance().executeFunction(QXGlobaldef::LOGIN_SUCCEEDED, Value::object({{"crystalInjectCoolTime", 90}}));
  ExpPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(frame(*page, "mc_times"), "frame_small_time");
  EXPECT_EQ(text(*page->mainClip(), "txt_time"), "01:30");
  frames(25 * 91);
  EXPECT_EQ(account.crystalCoefficient, 0);
  EXPECT_EQ(frame(*page, "mc_times"), "frame_original");
  // A login whose window is over: the coefficient it reports ends at the next tick.
  account.crystalCoefficient = 2;
  QXFunctionManager::instance().executeFunction(QXGlobaldef::LOGIN_SUCCEEDED, Value::object({{"crystalInjectCoolTime", 0}}));
  // Six frames are 0.24 seconds, so the coefficient has to be cleared well before a full second
  // has passed.
  frames(6);
  EXPECT_EQ(account.crystalCoefficient, 0);
}

TEST_F(ExpPage, AWarriorAtTheManorCapCannotBeInjectedAndAFullLevelShowsMax) {
  login();
  // Level 12 equals the manor's level, which alone blocks the injection: the warrior still lacks a
  // point of experience and the ball is not empty.
  warriors.getItemByUserWarriorId(501)->setLvl(12);
  warriors.getItemByUserWarriorId(501)->setExp(769);
  // 502 stays at level 3, where 230 fills the level. It is below the manor's 12, so a full bar
  // reads MAX and can still be injected.
  warriors.getItemByUserWarriorId(502)->setExp(230);
  ExpPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(canPress(*page, "mc_inject")) << "level 12 at manor 12, one short of 770";
  EXPECT_EQ(text(*page->mainClip(), "txt_value"), "<b>769/770</b>");
  auto* rows = uitest::find(named(*page, "mc_all_list"), "mc_list");
  click(*uitest::find(*rows, "mc_list_item_1"));
  ASSERT_NE(page->chosenWarrior(), nullptr);
  EXPECT_EQ(page->chosenWarrior()->userWarriorID(), 502);
  EXPECT_EQ(text(*page->mainClip(), "txt_value"), "<b>MAX</b>");
  EXPECT_TRUE(canPress(*page, "mc_inject"));
  click(named(*page, "btn_inject"));
  // The request must follow the row chosen last, not the warrior the page opened with.
  EXPECT_EQ(sent.back().second["userWarriorId"].toInt(), 502);
}

TEST_F(ExpPage, FillAndRaiseAskForGoldAndEveryRaiseBoughtGreysTheButton) {
  login();
  // Four raises of five are bought before opening, so the next is the last one and its price of 60
  // is on show from the start.
  account.crystalCeilingUpdateCount = 4;
  ExpPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text(*page->mainClip(), "txt_add_limit_cost"), "60");
  click(named(*page, "btn_add_exp_limit"));
  EXPECT_TRUE(sent.empty()) << "gold is confirmed first";
  answerYes();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::UPDATE_CRYSTAL_EXP_CEILING}));
  // The fifth raise lifts the limit to 3500 and leaves the 600 in the ball alone, so the ball can
  // still be filled.
  answer(QXDownwardProtocol::UPDATE_CRYSTAL_EXP_CEILING,
         Value::object({{"gold", 440}, {"crystalExpCeiling", 3500}, {"crystalCeilingUpdateCount", 5}}));
  EXPECT_EQ(text(*page->mainClip(), "txt_exp"), "600/3500");
  EXPECT_EQ(text(*page->mainClip(), "txt_add_limit"), "") << "every raise is bought";
  EXPECT_EQ(frame(*page, "mc_add_exp_limit"), "frame_disabled");
  EXPECT_EQ(text(*page->mainClip(), "txt_add_limit_cost"), "60") << "the last raise's price";

  click(named(*page, "btn_makeup"));
  answerYes();
  ASSERT_EQ(sentIds().back(), QXUpwardProtocol::MAX_CRYSTAL_EXP);
  // The answer gives no content for the ball, so the full frame shows that a fill brings it up to
  // the limit of 3500. Gold drops from 440 to 430, and the price of the next fill rises to 15.
  answer(QXDownwardProtocol::MAX_CRYSTAL_EXP, Value::object({{"gold", 430}, {"crystalExpCeiling", 3500}, {"crystalMaxExpCount", 1}}));
  EXPECT_EQ(frame(*page, "mc_crystal_ball"), "frame_full");
  EXPECT_EQ(frame(*page, "mc_makeup"), "frame_disabled");
  EXPECT_EQ(text(*page->mainClip(), "txt_makeup_cost"), "15");
  EXPECT_EQ(account.gold(), 430);
  // Experience cards used elsewhere: the ball follows the account.
  account.crystalExp = 0;
  // Writing to the account does not redraw the page. The event does, and the ball goes from full
  // to empty while the raised limit stays.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_BALL_EXP);
  EXPECT_EQ(frame(*page, "mc_crystal_ball"), "frame_empty");
  EXPECT_EQ(text(*page->mainClip(), "txt_exp"), "0/3500");
}

TEST_F(ExpPage, AnEmptyRosterChoosesNoWarriorAndInjectsNothing) {
  ExpPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->chosenWarrior(), nullptr);
  // The ball holds 600 of 1000, which by its own state would allow an injection. The missing
  // warrior is what blocks it.
  EXPECT_EQ(frame(*page, "mc_crystal_ball"), "frame_normal");
  EXPECT_FALSE(canPress(*page, "mc_inject")) << "whatever the ball holds";
  // The button is clicked although its clip is disabled, so the page itself must hold back the
  // request when no warrior is chosen.
  click(named(*page, "btn_inject"));
  EXPECT_TRUE(sent.empty());
}

}  // namespace
