/*
 * Drives the main scene by clicks, task pushes and stepped frames, then checks what it shows and
 * what it asks the server for. A case normally sets the account and QXSession first and calls
 * enter() afterwards, since much of what the scene shows is settled at entry. enter() closes the
 * scene before it, so one case may enter several times. Requests end up in sent, fights in the
 * fixture's fights, and warnings and unbuilt screens in lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "features/account/hud/DailyAwardRule.h"
#include "features/account/hud/UserInfoBar.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/account/screens/QXUpgradeComponent.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "tests/features/MainSceneFixture.h"
#include "enum/ComponentType.h"
#include "templates/QXDailyActivityTemplate.h"
#include "templates/QXUserLvlExpTemplate.h"
#include "ui/QXCompomentManager.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;

class MainScene : public MainSceneFixture {
 protected:
  // Both hooks capture this, so the recorders belong to one case. The sender only notes id and
  // body; no reply follows unless a case publishes one.
  MainScene() {
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
  }
  // Runs before lines is destroyed and before the base destructor closes the scene, so nothing
  // logged during that closing can reach the captured vector.
  ~MainScene() override { runtime::setLogSink(previousSink); }

  // Keeps the order of scene->islands(); the cases compare whole vectors, so that order counts
  // too.
  std::vector<std::int32_t> openIslands() const {
    std::vector<std::int32_t> open;
    for (const auto& island : scene->islands())
      if (island->isOpen()) open.push_back(island->islandId());
    return open;
  }
  // Matches a whole line, not a part of one, among all lines since the case began.
  bool logged(std::string_view text) const {
    for (const auto& line : lines)
      if (line == text) return true;
    return false;
  }
  // Null for a missing name as well as for a node of another type; callers dereference it, so the
  // name must exist in the skin.
  Clip* clip(std::string_view name) { return dynamic_cast<Clip*>(named(name)); }
  std::string textOf(std::string_view name) {
    auto* box = dynamic_cast<runtime::display::TextBox*>(named(name));
    return box ? box->text() : std::string("<none>");
  }

  runtime::LogSink previousSink;
  std::vector<std::string> lines;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// With levelUp set, an island whose open level equals level is held back at entry and listed only
// in openAfterPopup. figuresAtEntry is false just when island 1 is the one held back.
struct IslandCase {
  std::int32_t level;
  bool levelUp;
  std::vector<std::int32_t> openAtEntry;
  std::vector<std::int32_t> openAfterPopup;
  bool figuresAtEntry;
};

TEST_F(MainScene, IslandsOpenAgainstTheManorLevelAndANewLevelsIslandsOpenAfterThePopup) {
  // Shipped open levels: 1 at 8, 2 at 1, 3 at 15, 4 at 9, 5 at 1.
  const IslandCase cases[] = {
      {8, false, {1, 2, 5}, {1, 2, 5}, true},
      {8, true, {2, 5}, {1, 2, 5}, false},
      {9, true, {1, 2, 5}, {1, 2, 4, 5}, true},
      {14, false, {1, 2, 4, 5}, {1, 2, 4, 5}, true},
      {15, true, {1, 2, 4, 5}, {1, 2, 3, 4, 5}, true},
  };
  // Traced for {9, true}: island 4 opens at 9, so entry shows 1, 2 and 5, and 4 joins once the
  // popup is gone. For {14, false} nothing is pending, so both lists are equal.
  for (const IslandCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.levelUp ? " after a level-up" : ""));
    // A plain field write: the scene of the previous pass is still on the stage, and setManorLvl
    // would make it react with a request.
    account.manorLvl = c.level;
    QXSession::isManorLvlUp() = c.levelUp;
    enter();
    EXPECT_EQ(openIslands(), c.openAtEntry);
    EXPECT_EQ(scene->figuresVisible(), c.figuresAtEntry);
    EXPECT_FALSE(QXSession::isManorLvlUp()) << "the flag is cleared at once";
    EXPECT_EQ(QXCompomentManager::hasComponent(ComponentType::COMPONENT_UPGRADE), c.levelUp);
    frames(60);  // the popup's animation, then the islands' opening
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_UPGRADE)) << "the popup closes itself";
    EXPECT_EQ(openIslands(), c.openAfterPopup);
    // Island 1's opening shows the figures it hid.
    EXPECT_TRUE(scene->figuresVisible());
    // The level is unchanged here, so only the consumed flag can keep the popup away.
    closeScene();
    enter();
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_UPGRADE)) << "re-entering shows no popup";
  }
}

TEST_F(MainScene, AClosedIslandNamesTheLevelAtWhichItOpens) {
  // 7 is below 8, 9 and 15, so islands 1, 4 and 3 are all closed. Node names count from 0:
  // mc_island_2 is island 3.
  account.manorLvl = 7;
  enter();
  click(*named("mc_island_0"));
  click(*named("mc_island_2"));
  EXPECT_TRUE(logged("[ui]warn 祭坛8级自动开放"));
  EXPECT_TRUE(logged("[ui]warn 组队大厅15级自动开放"));
  click(*named("mc_island_3"));
  EXPECT_TRUE(logged("[ui]warn 竞技场9级自动开放"));
  EXPECT_TRUE(sent.empty());
  account.manorLvl = 9;
  // Entered anew so that island 4, which opens at 9, stands open before the click.
  enter();
  click(*named("mc_island_3"));
  ASSERT_EQ(sent.size(), 1u) << "the open arena asks for its screen";
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::SPORTS_SHOW);
  EXPECT_NE(QXPlayerWaitWin::playerWaitView(), nullptr) << "behind the wait window, which its reply closes";
  // No reply comes in this case, so the window is closed by hand and does not stay for later ones.
  QXPlayerWaitWin::close();
}

// finished[0] belongs to tollgate 1, and a list that is too short means the rest are unfinished.
struct RiskCase {
  std::vector<bool> finished;
  std::int32_t tollgate;
};

TEST_F(MainScene, TheRiskButtonAsksForTheFirstUnfinishedDemoTollgate) {
  // {true, false, true} gives 2, because the first gap decides and not the last finished entry.
  // With all three finished the answer stays at 3 and does not run on to 4.
  const RiskCase cases[] = {{{}, 1}, {{true}, 2}, {{true, false, true}, 2}, {{true, true, true}, 3}};
  for (const RiskCase& c : cases) {
    QXSession::tollgateList() = c.finished;
    fights.clear();
    enter();
    click(*named("btn_risk"));
    EXPECT_EQ(fights, std::vector<std::int32_t>{c.tollgate});
  }
  // Set without entering again: the button checks this flag at the click, not at entry.
  account.notApplyAward = true;
  fights.clear();
  click(*named("btn_risk"));
  EXPECT_TRUE(fights.empty()) << "an award not taken goes first";
}

// The row grows to the left in steps of 70 px with btn_task at its far end, so each new button
// takes the task button's place and pushes it outward. The effect moves 12 x 6 = 72 px and ends at
// -222, while a fresh layout puts the same button at -(70 x 2 + 80) = -220.
TEST_F(MainScene, TheBottomRowGrowsAsTheMainLineOpensItsButtons) {
  pushTasks(0);
  enter();
  EXPECT_EQ(scene->bottomMenu()->rowNames(), (std::vector<std::string>{"btn_warehouse", "btn_task"}));
  Clip& task = *clip("btn_task");
  EXPECT_EQ(task.x(), -150);  // -(70 x 1 + 80)
  pushTasks(2);
  EXPECT_EQ(scene->bottomMenu()->rowNames(), (std::vector<std::string>{"btn_warehouse", "btn_princess", "btn_task"}));
  Clip& princess = *clip("btn_princess");
  EXPECT_DOUBLE_EQ(princess.scaleX(), 0.04);
  frames(11);
  EXPECT_DOUBLE_EQ(task.x(), -150 - 66);
  frames(1);
  EXPECT_DOUBLE_EQ(task.x(), -150 - 72) << "12 frames of 6 px, then it stays";
  frames(2);
  EXPECT_FALSE(scene->bottomMenu()->effectRunning());
  EXPECT_DOUBLE_EQ(task.x(), -150 - 72);
  EXPECT_GE(princess.scaleX(), 1.0) << "the growth keeps its last step";
  EXPECT_EQ(princess.x(), -150);
  // The same step again names buttons already in the row; adding them twice would lengthen it and
  // start the effect anew.
  pushTasks(2);
  frames(12);
  EXPECT_EQ(scene->bottomMenu()->rowNames().size(), 3u) << "rows already in the row add nothing";
  closeScene();
  enter();
  EXPECT_EQ(clip("btn_task")->x(), -220) << "a new scene lays the row out without the effect";
}

// A button whose pictures have not arrived yet is 0 wide; laying the row out
// again (a second button opening while the first grows) keeps its slot.
TEST_F(MainScene, TheBottomRowKeepsTheSlotOfAButtonNotYetDrawn) {
  pushTasks(0);
  enter();
  clip("btn_task")->removeChildren();
  ASSERT_EQ(clip("btn_task")->width(), 0);
  // No frame runs between the two pushes, so the second layout happens while the first button is
  // still growing. Counting the task button's drawn width of 0 would give -(80 x 3 - 10 x 3) =
  // -210 instead of -290.
  pushTasks(2);
  pushTasks(3);
  ASSERT_EQ(scene->bottomMenu()->rowNames(),
            (std::vector<std::string>{"btn_warehouse", "btn_princess", "btn_warrior", "btn_task"}));
  EXPECT_EQ(clip("btn_task")->x(), -290);  // -(80 x 4 - 10 x 3)
}

TEST_F(MainScene, TheTaskIconClaimsAFinishedTaskAndDoesNothingBeforeAnyTask) {
  enter();
  click(*named("mc_task_tip"));
  EXPECT_TRUE(sent.empty()) << "no main line shown yet";
  pushTasks(2, "finish");
  EXPECT_EQ(textOf("txt_task"), "领取奖励：击败敌人");
  click(*named("mc_task_tip"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::TASK_AWARD);
  EXPECT_EQ(sent[0].second["lineId"].toInt(), 1);
  // Another task id with nothing complete, which the proxy takes for a new task. Showing it moves
  // its state on to "ing", so the state is checked after the text.
  pushTasks(3, "new", 2);
  EXPECT_EQ(textOf("txt_task"), "主线：收集宝物");
  EXPECT_EQ(account.lineTasksInfo->taskLines[0]->state, "ing") << "a new task is running once shown";
}

TEST_F(MainScene, BtnClearSlidesTheTitleRightAndBottomMenusOutAndBack) {
  enter();
  const auto& right = *named("mc_email")->parent();
  click(*named("btn_clear"));
  // The flag turns at the click itself, before any frame of the slide has run.
  EXPECT_TRUE(scene->isBtnHide());
  frames(20);
  EXPECT_EQ(right.x(), 730);
  EXPECT_EQ(right.y(), 480);
  EXPECT_EQ(scene->bottomMenu()->y(), 409);
  click(*named("btn_clear"));
  frames(20);
  EXPECT_FALSE(scene->isBtnHide());
  EXPECT_DOUBLE_EQ(right.x(), 725);
  EXPECT_DOUBLE_EQ(right.y(), 140);
  EXPECT_DOUBLE_EQ(scene->titleMenu()->x(), -10);
}

struct BossCase {
  std::int32_t level;
  bool shown;
};

TEST_F(MainScene, TheBossIconShowsFromLevelFortyWhileAnActivityIsOn) {
  // Replaces the shipped activity table so that the result does not hang on the hour at which the
  // test runs.
  auto& r = *QXTemplateDataManager::instance();
  // An activity on all day long.
  r.dailyActivityLoader = std::make_shared<QXTextLoader<QXDailyActivityTemplate>>(
      tables::TableBytes{"id\tname\teveryday_start\teveryday_end\n1\t魔王来袭\t00:00\t23:59\n"}, [] {});
  for (const BossCase c : {BossCase{39, false}, BossCase{40, true}}) {
    account.manorLvl = c.level;
    enter();
    // Entry alone does not settle the icon; a timer does, so frames must pass before it is read.
    frames(13);  // the boss timer
    EXPECT_EQ(named("mc_boss")->visible(), c.shown) << c.level;
  }
  // The scene of the last pass, at level 40, is still up. The screen is not built here, so the log
  // line is the only trace of the click.
  click(*named("btn_boss"));
  EXPECT_TRUE(logged("[ui]screen QXDailyBeatBossComponent not built (componentDailyBeatBoss)"));
}

// The next box is the one after those taken. With one taken, 59 points are enough; with two taken,
// 60 are needed; with five taken, no number of points helps.
TEST_F(MainScene, TheDailyTaskIconCallsForActionByTheAwardBoxRule) {
  EXPECT_TRUE(canTakeDailyAward({true}, 59));
  EXPECT_FALSE(canTakeDailyAward({true, true}, 59));
  EXPECT_TRUE(canTakeDailyAward({true, true}, 60));
  EXPECT_FALSE(canTakeDailyAward({true, true, true, true, true}, 200));
  EXPECT_FALSE(canTakeDailyAward({}, 19));
  // Pushed before any scene exists: the main line's step is kept and picked up at entry.
  pushTasks(2);
  account.dailyAward = {true};
  account.taskActivity = 59;
  enter();
  EXPECT_TRUE(named("mc_princess_task")->visible()) << "the main line passed step 2";
  EXPECT_EQ(clip("mc_princess_task")->currentLabel(), "frame_finish");
  EXPECT_EQ(named("mc_boss")->x(), 340);
}

struct SilverCase {
  std::int32_t silver;
  std::string shown;
};

TEST_F(MainScene, ThePlayerBarShowsTheAccount) {
  // Below 10000 the amount is shown in full, above it in whole units of 10000, cut and not
  // rounded: 19999 / 10000 gives 1, and 123456789 / 10000 gives 12345.
  for (const SilverCase& c : {SilverCase{9999, "9999"}, SilverCase{10000, "1万"}, SilverCase{19999, "1万"},
                              SilverCase{123456789, "12345万"}})
    EXPECT_EQ(UserInfoBar::formatSilver(c.silver, "万"), c.shown);
  account.setUserName("演示玩家");
  account.setGold(500);
  account.setSilver(123456);
  account.manorLvl = 1;
  // More than the level needs is capped at the need, so the text reads 100/100 and the bar stops
  // at its full 119 px.
  account.exp = 500;  // level 1 needs 100
  account.currentRechargeGold = 1000;
  enter();
  EXPECT_EQ(textOf("txt_player_name"), "演示玩家");
  EXPECT_EQ(textOf("txt_gold_value"), "500");
  EXPECT_EQ(textOf("txt_silver_value"), "12万");
  EXPECT_EQ(textOf("txt_player_lvl"), "1");
  EXPECT_EQ(textOf("txt_exp"), "100/100");
  EXPECT_DOUBLE_EQ(named("mc_exp_percent")->width(), 119);
  EXPECT_EQ(clip("mc_is_vip")->currentLabel(), "frame_vip");
  EXPECT_EQ(clip("mc_vip_lvl")->currentFrame(), 4);
  account.setGold(42);
  EXPECT_EQ(textOf("txt_gold_value"), "42") << "the bar hears the account's keys";
  account.manorLvl = 99;
  account.exp = 0;
  // Published by hand, because the two field writes above announce nothing.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_EXP_BAR_INFO);
  EXPECT_EQ(textOf("txt_exp"), "100/100") << "the highest level keeps what the bar shows";
  // Written before setGameVipLevel, whose announcement makes the bar read the account again.
  account.currentRechargeGold = 0;
  account.setGameVipLevel(0);
  EXPECT_EQ(clip("mc_is_vip")->currentLabel(), "frame_no_vip");
  EXPECT_EQ(clip("mc_vip_lvl")->currentFrame(), 1);
  account.setManorLvl(100);
  EXPECT_EQ(sent.size(), 1u) << "a level-up asks whom the player met";
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::MEETTING_WARRIOR);
}

// A level that needs 0 would make the bar's share a division by zero; the case expects a width of
// 0 and a text capped at 0/0 despite 30 points held.
TEST_F(MainScene, AnExpRowOfNothingShowsAnEmptyBar) {
  auto& r = *QXTemplateDataManager::instance();
  r.userLvlExpLoader = std::make_shared<QXTextLoader<QXUserLvlExpTemplate>>(
      tables::TableBytes{"lv\texp\ttotal_exp\n1\t0\t0\n2\t100\t0\n"}, [] {});
  account.manorLvl = 1;
  account.exp = 30;
  enter();
  EXPECT_EQ(textOf("txt_exp"), "0/0");
  EXPECT_DOUBLE_EQ(named("mc_exp_percent")->width(), 0);
}

TEST_F(MainScene, TheOnlineAwardCountsTheTimeAwayFromTheScene) {
  account.onlineAward = Value::byteArray({0});
  account.nextAwardTime = 300;
  enter();
  ASSERT_TRUE(scene->titleMenu()->onlineAwardIcon()->countdown());
  closeScene();
  // 120.4 of the 300 seconds pass with no scene up, which leaves 179 whole seconds at the next
  // entry. The mark then reads -1, so one absence is not subtracted twice.
  loop.advance(120400);
  enter();
  EXPECT_EQ(scene->titleMenu()->onlineAwardIcon()->countdown()->interval(), 179);
  EXPECT_EQ(QXSession::enterFightTime(), -1);
  closeScene();
  account.nextAwardTime = 10;  // as if the scene had left with 10 s to go
  // 60 s away exceed the 10 s left, so the award must become claimable and not count below zero.
  loop.advance(60000);
  enter();
  loop.advance(200);
  EXPECT_TRUE(scene->titleMenu()->onlineAwardIcon()->claimable());
  account.onlineAward = Value::byteArray({0xFF});
  enter();
  EXPECT_FALSE(named("mc_min_online_award_panel")->visible()) << "no award left: hidden";
  EXPECT_FALSE(scene->titleMenu()->onlineAwardIcon()->countdown());
}

TEST_F(MainScene, RemovalLeavesNoKeyTimerOrListener) {
  const std::vector<std::string_view> keys = {
      QXGlobaldef::USER_GOLD_CHANGE, QXGlobaldef::USER_SILVER_CHANGE, QXGlobaldef::USER_LVL_CHANGE,
      QXGlobaldef::LVL_UP_COMPLETE, QXGlobaldef::USER_GAME_VIP_CHANGE, QXGlobaldef::UPDATE_EXP_BAR_INFO,
      QXGlobaldef::NEW_LINE_TASK_COMPLETE, QXTaskSystemProxy::MAIN_MENU_OPEN, QXGlobaldef::MAIN_MENU_ADDED,
      QXGlobaldef::UPDATE_EMAIL_NUM, QXGlobaldef::UPDATE_RECEIVE_BTN, QXGlobaldef::CHANGE_NEXT_AWARD_TIME,
      QXUpgradeComponent::ANIMAL_PLAY_FINISH, QXGlobaldef::CHECK_POP_PANEL};
  // Counted before entry and compared later, not tested against zero, since objects other than the
  // scene may listen to the same keys.
  std::vector<std::size_t> before;
  for (auto key : keys) before.push_back(QXFunctionManager::instance().functionCount(key));
  const std::size_t countdowns = QXCountDownTimer::runningObjects().size();
  // An award still counting down, so that entry starts a countdown which removal has to stop.
  account.onlineAward = Value::byteArray({0});
  account.nextAwardTime = 300;
  enter();
  EXPECT_GT(QXCountDownTimer::runningObjects().size(), countdowns);
  auto& risk = *named("btn_risk");
  const auto box = risk.bounds(nullptr);
  // Worked out while the button is on the stage; after closeScene() neither the node nor its
  // position may be used.
  const auto at = risk.localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
  closeScene();
  for (std::size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(QXFunctionManager::instance().functionCount(keys[i]), before[i]) << keys[i];
  EXPECT_EQ(QXCountDownTimer::runningObjects().size(), countdowns);
  // Presses the bare stage point where the button was, then lets 30 frames pass so that a timer
  // left behind would show itself.
  stage->pointerDown(at.x, at.y);
  stage->pointerUp(at.x, at.y);
  frames(30);
  EXPECT_TRUE(fights.empty());
}

}  // namespace
