/*
 * Drives the trials manager and its fight, gift and result screens from replies fed in by hand
 * through to what the player sees. The fixture passes in login data and numbered replies, then
 * reads the outcome from captured requests, two navigation callbacks, log lines and the nodes of
 * the open screen. The tests cover the wheel's window of waves, the rule for starting a run, one
 * run from its start reply to the result popup, and the collecting of wave gifts. They feed in the
 * record before opening a screen and clear the captures before the step being checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/BattleSession.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/adventure/QXTrialClassInfoManager.h"
#include "features/adventure/QXUserClassInfo.h"
#include "features/adventure/screens/TrialScreenClasses.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/QXGoldCommonUtil.h"

namespace {

using namespace mainscenetest;
using runtime::display::Node;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

// The trials manager and screens over the shipped skins, the content's gift and VIP tables and its formulas (P = 5,
// gift k = row 8100 + k).
class Trials : public MainSceneFixture {
 protected:
  Trials() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.giftLoader, "gift_info.txt");
    // A small inline table replaces the message loader, so the texts the tests compare, such as
    // the warning for used-up runs and the gift name, are fixed here and must be changed together
    // with the expectations.
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{"id\tmessageValue\nnoTrainChance\t今日试炼次数已用完\nbatchReward\t第{0}波奖励：#{1}\n"
                           "gifts\t礼包\nsilver\t银币\nmaiTongXingZheng\t购买试炼通行证，\n"},
        [] {});
    // Requests end up in a list instead of going out, which lets a test check both the id and the
    // body of what the manager would send.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    for (const char* skin : {"DevildomFightPanel", "TrialsGiftPanel", "DevildomFightResultPanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    // The second column has to name the same zip files that the loop above has just written,
    // otherwise the screens find no skin.
    setScreenRows("DevildomFightPanel\tDevildomFightPanel.zip\t1\t2\nTrialsGiftPanel\tTrialsGiftPanel.zip\t1\t2\n"
                  "DevildomFightResultPanel\tDevildomFightResultPanel.zip\t1\t2\n");
    TrialScreenClasses::registerAll();
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    trials.setAccount(&account);
    trials.setClassInfo(&classInfo);
    // The first road receives the start wave inside a std::any. The pointer form of any_cast gives
    // null for another type, so a payload that is not a std::int32_t leaves battles empty instead
    // of throwing. The second road just counts returns to the main scene.
    trials.setRoads({[this](std::any para) {
                       if (const auto* n = std::any_cast<std::int32_t>(&para)) battles.push_back(*n);
                     },
                     [this] { ++mains; }});
    account.setGold(500);
    // The previous sink is kept because the new one writes into this fixture's own list.
    sink = runtime::setLogSink([this](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  // The log sink captures this fixture, so the old sink must be back in place before the members
  // are destroyed; a later log line would otherwise write into a dead vector.
  ~Trials() override {
    QXGoldCommonUtil::diposeCallBack();
    runtime::setLogSink(sink);
  }

  // Delivers a server answer the way the dispatcher expects it: the numeric id as text is the
  // function name, and the result field is added here so that test bodies list just the fields
  // they care about. It settles afterwards, so callers can check the screen straight away.
  void reply(std::int32_t id, Value body) {
    body.set("result", Value(888));
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  // Goes in through the login handler, so the manager's state is set up as it is after a login.
  // The score is fixed at 120, which the result popup test later expects as the current score.
  void record(std::int32_t best, std::int32_t left = 1, std::int32_t bought = 0) {
    trials.onLoginRecvTrialInfo(Value::object({{"trialsMaxBatch", Value(best)}, {"trialsCount", Value(left)},
                                               {"trialsScore", Value(120)}, {"todayBuyTrialsCount", Value(bought)}}));
  }
  // Returns a plain pointer that owns nothing, and null if no component is open under the id.
  // Callers assert on it before use and must not keep it past the closing of the screen.
  QXComponent* open(std::string_view id, std::string_view cls) {
    QXCoreServices::ui().openComponent(id, cls, Value::null(), true, "popup");
    settle();
    return QXCompomentManager::getComponentById(id).get();
  }
  QXComponent* openScreen() { return open(ComponentType::COMPONENT_TRIAL_CLASS, "QXDevildomFightComponent"); }
  // A failed ASSERT leaves just this helper, not the calling test, so the checks after a tap on a
  // missing node still run and may fail as well.
  void tap(QXComponent& screen, std::string_view name) {
    Node* node = uitest::find(screen, name);
    ASSERT_NE(node, nullptr) << name;
    click(*node);
    settle();
  }
  // A missing node counts as hidden, so a false result does not prove that the skin holds the
  // node.
  bool visible(QXComponent& screen, std::string_view name) {
    Node* node = uitest::find(screen, name);
    return node != nullptr && node->visible();
  }
  // Looks for a part of a line among everything logged since the last clear. Tests that repeat a
  // step empty the list first, or an earlier round's line would satisfy the check.
  bool logged(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [text](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  std::vector<std::int32_t> sentIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, body] : sent) ids.push_back(id);
    return ids;
  }

  QXTrialClassInfoManager trials;
  QXUserClassInfo classInfo;
  std::vector<std::pair<std::int32_t, Value>> sent;
  std::vector<std::int32_t> battles;
  int mains = 0;
  std::vector<std::string> lines;
  runtime::LogSink sink;
};

TEST_F(Trials, TheShownStartWaveTheWheelAndItsGiftMarks) {
  struct Case {
    std::int32_t best, collected;
    std::int32_t preStart, resurve;
    const char* wheel;
    const char* marks;
  };
  // The window starts five waves below the best, but not below 1, and resurve is best minus start.
  // Best 37 gives 32 and 5, best 3 gives 1 and 2, best 0 gives 1 and -1. The wheel frame is 5
  // minus resurve, hence frames 0, 3 and 6. A mark is a multiple of ten within the ten waves whose
  // gift is not collected: 32 to 41 holds 40, gift 4, so a collected count of 4 empties the list.
  for (const Case& c : {Case{0, 0, 1, -1, "frame_run_6", "[10]"}, Case{6, 0, 1, 5, "frame_run_0", "[10]"},
                        Case{37, 0, 32, 5, "frame_run_0", "[40]"}, Case{37, 4, 32, 5, "frame_run_0", "[]"},
                        Case{3, 0, 1, 2, "frame_run_3", "[10]"}}) {
    SCOPED_TRACE(c.best);
    record(c.best);
    account.trialsAwardIndex = c.collected;
    EXPECT_EQ(trials.trialClassInfo().preStartBatch(), c.preStart);
    EXPECT_EQ(trials.trialClassInfo().resurveBatch(), c.resurve);
    lines.clear();
    QXComponent* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(logged(std::string("wheel ") + c.wheel));
    EXPECT_TRUE(logged("[ui]trials wheel " + std::to_string(c.preStart) + "-" + std::to_string(c.preStart + 9) +
                       ", marks " + c.marks));
    EXPECT_EQ(text(*screen, "txt_cur_wave"), std::to_string(c.preStart));
    EXPECT_EQ(frameOf(*screen, "mc_wheel"), c.wheel);
    QXCompomentManager::close(ComponentType::COMPONENT_TRIAL_CLASS);
    settle();
  }
  // Labels 32..41 in bold; only 40's mark shows, and no gift can be received yet (best 37, none collected: 3 > 0).
  record(37);
  account.trialsAwardIndex = 3;
  QXComponent* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  Node* first = uitest::find(*screen, "mc_txt_0");
  // Clip n stands for wave 32 + n, so clip 8 is wave 40. Its gift is the fourth, still ahead of
  // the three collected.
  Node* eighth = uitest::find(*screen, "mc_txt_8");
  ASSERT_TRUE(first && eighth);
  // The search starts at the clip, not the screen, because the wave clips hold text boxes of the
  // same name.
  EXPECT_EQ(text(*first, "txt_batch"), "<b>32</b>");
  EXPECT_EQ(text(*uitest::find(*screen, "mc_txt_9"), "txt_batch"), "<b>41</b>");
  EXPECT_FALSE(uitest::find(*first, "mc_trials")->visible());
  EXPECT_TRUE(uitest::find(*eighth, "mc_trials")->visible());
  EXPECT_FALSE(trials.isCanReceiveTrialsReward());
  // The start control and the gift button exclude each other: with no gift to receive, the start
  // control is the one shown.
  EXPECT_TRUE(visible(*screen, "mc_start_fight"));
  EXPECT_FALSE(visible(*screen, "btn_trials_gift"));
}

TEST_F(Trials, TheStartRuleAsksForGoldOnlyFromAVipWithPurchasesLeft) {
  // Exactly one of the three outcomes is true in each row, so a row also checks that the other two
  // do not happen.
  struct Case {
    std::int32_t left, bought, recharge;
    bool sendsAtOnce, asksGold, warns;
  };
  // Runs left: at once. None left: no VIP or VIP 1 with its one purchase used → warned; VIP 1 unused → the gold question.
  for (const Case& c : {Case{2, 0, 0, true, false, false}, Case{0, 0, 0, false, false, true},
                        Case{0, 1, 100, false, false, true}, Case{0, 0, 100, false, true, false}}) {
    SCOPED_TRACE(std::to_string(c.left) + "/" + std::to_string(c.bought) + "/" + std::to_string(c.recharge));
    record(12, c.left, c.bought);
    account.currentRechargeGold = c.recharge;
    QXComponent* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(frameOf(*screen, "mc_left_count_tip"), c.left > 0 ? "frame_can" : "frame_cant");
    EXPECT_EQ(visible(*screen, "mc_trial_info"), c.asksGold);
    if (c.asksGold) {
      EXPECT_EQ(text(*screen, "txt_gold"), "20");
    }
    // Cleared after the screen has opened, so that what follows counts just the effects of the
    // start rule.
    sent.clear();
    lines.clear();
    // A gift waits (best 12): the gift button stands where the start control was; the start itself is the same rule.
    EXPECT_TRUE(visible(*screen, "btn_trials_gift"));
    trials.applyStartRule([this] { trials.startToTrialFight(); });
    settle();
    // The whole list is compared, so in the row with runs left a second request would fail the
    // check as much as a missing one.
    EXPECT_EQ(sentIds() == std::vector<std::int32_t>{Up::CLASS_TRIALS_START}, c.sendsAtOnce);
    EXPECT_EQ(logged("[ui]warn 今日试炼次数已用完"), c.warns);
    EXPECT_EQ(logged("[alert]"), c.asksGold);  // the gold question (its recharge form: no gold source here)
    // Done per row as well as in the destructor, so that a question raised by one row does not
    // carry over into the next.
    QXGoldCommonUtil::diposeCallBack();
    QXCompomentManager::close(ComponentType::COMPONENT_TRIAL_CLASS);
    settle();
  }
}

// Follows one run in the order the server speaks: the start reply launches the battle, the
// next-wave reply updates gold and counters, the end of the fight sends a request, and the end
// reply opens the result popup, whose button leads back to the main scene.
TEST_F(Trials, ARunFromStartReplyToTheResultPopupAndBack) {
  record(12, 1);
  reply(Down::CLASS_TRIALS_START, Value::object({{"startBatch", Value(7)}, {"tollgateId", Value(4001)}}));
  EXPECT_EQ(battles, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(BattleSession::currentTollgate(), 4001);
  reply(Down::CLASS_TRIALS_NEXT, Value::object({{"gold", Value(480)}, {"todayBuyTrialsCount", Value(1)}, {"trialsCount", Value(0)}}));
  EXPECT_EQ(account.gold(), 480);
  EXPECT_EQ(trials.trialClassInfo().leftTrialsCount, 0);
  EXPECT_EQ(trials.trialClassInfo().todayBuyTrialsCount, 1);
  // The wave sent is one below the wave passed in, 9 - 1 = 8, while the tick of 33 goes out
  // unchanged.
  trials.endTrialFight(9, 33);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().second["currentBatch"].toInt(), 8);
  EXPECT_EQ(sent.back().second["lastBatchTick"].toInt(), 33);

  // A "currentBatch" of 0 shows wave 1.
  reply(Down::CLASS_TRIALS_END, Value::object({{"trialsScore", Value(150)}, {"honourPoint", Value(470)},
                                               {"addHonourPoint", Value(20)}, {"currentBatch", Value(0)},
                                               {"silver", Value(5200)}, {"addSilver", Value(200)},
                                               {"trialsMaxBatch", Value(12)}}));
  QXComponent* result = QXCompomentManager::getComponentById(ComponentType::COMPONENT_TRIAL_RESULT).get();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(text(*result, "txt_wave_index"), "1");
  // The popup shows the gain of 200, while the account takes over the new total of 5200. Honour
  // works alike, with 20 shown and 470 stored.
  EXPECT_EQ(text(*result, "txt_silver_award"), "200");
  EXPECT_EQ(text(*result, "txt_cur_score"), "120");
  EXPECT_EQ(text(*result, "txt_next_score"), "150");
  EXPECT_EQ(text(*result, "txt_honour_award"), "20");
  EXPECT_EQ(classInfo.honourPoint, 470);
  EXPECT_EQ(account.silver(), 5200);
  tap(*result, "btn_return");
  EXPECT_EQ(mains, 1);
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_TRIAL_RESULT), nullptr);
}

TEST_F(Trials, TwoPendingGiftsShowAsOneCombinedEntryUntilOneIsCollected) {
  // Best 35 has passed waves 10, 20 and 30, so three gifts are earned; with one collected, two are
  // pending.
  record(35);
  account.trialsAwardIndex = 1;
  QXComponent* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(visible(*screen, "btn_trials_gift"));
  tap(*screen, "btn_trials_gift");
  QXComponent* gift = QXCompomentManager::getComponentById(ComponentType::COMPONENT_TRIALS_GIFT).get();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(text(*gift, "txt_name"), "<b>礼包</b>");
  EXPECT_EQ(text(*gift, "txt_count"), "<b>x1</b>");
  EXPECT_EQ(text(*gift, "txt_trials_batch"), "<b>30</b>");
  EXPECT_EQ(frameOf(*gift, "mc_receive_reward"), "frame_normal");
  EXPECT_TRUE(logged("[ui]trials gift popup: received 1, pending 2"));
  sent.clear();
  tap(*gift, "btn_receive_gift");
  // The tap just sends the request. The collected count moves when the reply below arrives.
  EXPECT_EQ(sentIds(), (std::vector<std::int32_t>{Up::CLASS_TRIALS_BATCH_AWARD}));

  // Gift 2 collected: one pending, the next gift's own first award (gift 3, row 8103: its gold) at wave 30.
  reply(Down::CLASS_TRIALS_BATCH_AWARD, Value::object({{"trialsAwardIndex", Value(2)}, {"gifts", Value::array({Value(8102)})}}));
  EXPECT_EQ(account.trialsAwardIndex, 2);
  EXPECT_TRUE(logged("[ui]trials gift popup: received 2, pending 1"));
  // The wave text is 30 both before and after this reply, so it is the changed name that shows the
  // switch from the combined entry to a single gift.
  EXPECT_EQ(text(*gift, "txt_trials_batch"), "<b>30</b>");
  EXPECT_NE(text(*gift, "txt_name"), "<b>礼包</b>");
  // Gift 3 collected: nothing pending, the control disabled, the screen's gift button gone.
  reply(Down::CLASS_TRIALS_BATCH_AWARD, Value::object({{"trialsAwardIndex", Value(3)}, {"gifts", Value::array({Value(8103)})}}));
  EXPECT_EQ(frameOf(*gift, "mc_receive_reward"), "frame_disabled");
  EXPECT_FALSE(visible(*screen, "btn_trials_gift"));
  EXPECT_TRUE(visible(*screen, "mc_start_fight"));
}

}  // namespace
