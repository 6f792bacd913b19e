// Where a finished battle goes, by kind of fight and verdict: the messages to
// the server, the bus keys, the defeat review and the fight key, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleEndRouting.h"
#include "battle/module/BattleMessages.h"
#include "battle/module/BattleSession.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "data/QXTextLoader.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "templates/QXDialogTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateTemplate.h"
#include "tests/support/ContextFixture.h"

namespace {

using runtime::amf::Value;

// Every effect of a battle's end is written as one line into a shared trace: messages, bus calls
// and hooks alike. Comparing the whole trace therefore checks the order across these channels, and
// also that nothing extra happened.
class BattleEndRoutingTest : public testsupport::ContextFixture {
 protected:
  BattleEndRoutingTest() {
    QXProxyTimerManager::init(loop);
    QXTemplateDataManager::init();
    // One tab-separated dialog row under a header line. Its id, 1003, is the one the dialog test
    // names as the tollgate's end dialog.
    QXTemplateDataManager::instance()->taskDialogLoader = std::make_shared<QXTextLoader<QXDialogTemplate>>(
        tables::TableBytes{"dialog_id\tassets_id\tname\tcontext\tposition\n1003\t1\t\t赢了\t1\n"}, nullptr);
    // The body is added only if there is one, after a space. The expected "send 20138" with
    // nothing behind it thus also says that this message has no body.
    BattleMessages::setSink([this](std::int32_t id, const std::optional<Value>& body) {
      trace.push_back("send " + std::to_string(id) + (body ? " " + describe(*body) : ""));
    });
    QXFunctionManager& bus = QXFunctionManager::instance();
    // The owner and the address of a static char together identify a handler, which keeps the two
    // registrations of this one fixture apart.
    bus.registerFunction(QXGlobaldef::POPUP_BATTLE_REWARD, QXFunctionId{this, &kReward},
                         [this](const QXFunctionArgs& args) {
                           trace.push_back("reward " + std::to_string(args.get<std::int32_t>(1)));
                         });
    bus.registerFunction(BattleEndRouting::TEAM_BATTLE_ONE_OVER, QXFunctionId{this, &kTeam},
                         [this](const QXFunctionArgs&) { trace.push_back("teamBattleOneOver"); });
    // The key must not be empty at the start, or a test could not tell a cleared key from one that
    // was never set.
    BattleSession::fightKey() = "key-1";
    QXSession::battleEnd() = true;
  }

  // The fields come out in the order of this list, not of the body, and absent ones are skipped. A
  // boss result reads "hurtValue=0,battleState=true".
  static std::string describe(const Value& body) {
    std::string text;
    for (const char* field : {"hurtValue", "battleState", "fightResult", "currentBatch"})
      if (body.has(field)) text += std::string(text.empty() ? "" : ",") + field + "=" + body[field].toText();
    return text;
  }

  // Sets the session state that describes the fight. Call it before fightEnd; without an end
  // dialog the row's field keeps its default.
  void fight(int type, bool random, const std::string& endDialog = "") {
    auto row = std::make_shared<QXTollgateTemplate>();
    row->tollgate_id = 7;
    row->type = type;
    if (!endDialog.empty()) row->end_dialog = endDialog;
    BattleSession::setTollgateTemplate(row);
    BattleSession::isRandomFight() = random;
  }

  // Without withDialogs the dialog hook stays an empty function, and a won fight goes straight to
  // its reward. With reviewOpens false the screen hook reports failure, which leads to the
  // noLoseReview hook.
  BattleEndRouting routing(bool withDialogs = false, bool reviewOpens = true) {
    BattleEndRouting::Hooks hooks;
    hooks.openScreen = [this, reviewOpens](const std::string& id, const std::string& cls) {
      trace.push_back("open " + id + " " + cls);
      return reviewOpens;
    };
    hooks.closeScreens = [this](const std::vector<std::string>& ids) { trace.push_back("close " + ids.front()); };
    hooks.noLoseReview = [this] { trace.push_back("no review"); };
    if (withDialogs) {
      hooks.playEndDialogs = [this](const QXTollgateTemplate&, std::function<void()> done) {
        trace.push_back("dialogs");
        // The callback is stored, not run, so a test can look at the trace while the dialogs are
        // still open and then end them itself.
        pendingDialog = std::move(done);
      };
    }
    return BattleEndRouting(std::move(hooks));
  }

  // Only the addresses matter, so these must stay two separate objects although both hold 0.
  static constexpr char kReward = 0, kTeam = 0;
  runtime::ManualClock clock;
  // The loop is built on the clock, so the clock has to be declared before it.
  runtime::Loop loop{clock};
  std::vector<std::string> trace;
  std::function<void()> pendingDialog;
};

TEST_F(BattleEndRoutingTest, EachKindOfFightEndsWhereItBelongs) {
  struct Case {
    const char* name;
    int type;
    bool random;
    bool won;
    std::vector<std::string> expected;
    // False where the end must clear the fight key. In the table these are the cases that reach
    // the defeat review.
    bool keyKept;
  };
  // Closing the shortcut screen comes first in every case, before any message goes out.
  const std::string stop = "close componentShortCut";
  const std::vector<Case> cases = {
      {"boss won", 6, false, true, {stop, "send 21004 hurtValue=0,battleState=true"}, true},
      {"boss lost: no FIGHT_FAIL, no review", 6, false, false, {stop, "send 21004 hurtValue=0,battleState=false"},
       true},
      {"trials won: neither a reward nor FIGHT_FAIL", 5, false, true, {stop}, true},
      {"trials lost: neither FIGHT_FAIL nor the review", 5, false, false, {stop}, true},
      {"team won", 3, false, true, {stop, "send 11040 fightResult=true", "teamBattleOneOver"}, true},
      {"team lost",
       3,
       false,
       false,
       {stop, "send 11040 fightResult=false", "send 20138", "open componentLoseReview QXLoseReviewComponent"},
       false},
      {"random won: the reward at once", 1, true, true, {stop, "reward 0"}, true},
      {"single won without dialogs", 1, false, true, {stop, "reward 0"}, true},
      {"activity won", 4, false, true, {stop, "reward 0"}, true},
      {"single lost", 1, false, false, {stop, "send 20138", "open componentLoseReview QXLoseReviewComponent"}, false},
      {"random lost", 1, true, false, {stop, "send 20138", "open componentLoseReview QXLoseReviewComponent"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // Set again for each case, because a lost fight in the table clears it for the ones that
    // follow.
    BattleSession::fightKey() = "key-1";
    fight(c.type, c.random);
    // A new router per case, since one router accepts a single end.
    BattleEndRouting end = routing();
    EXPECT_TRUE(end.fightEnd(c.won, nullptr));
    EXPECT_EQ(trace, c.expected);
    EXPECT_EQ(BattleSession::fightKey().empty(), !c.keyKept);
  }
}

TEST_F(BattleEndRoutingTest, AWonTollgateWithEndDialogsShowsTheRewardAfterTheLastDialogButARandomFightNever) {
  fight(1, false, "1003");
  BattleEndRouting end = routing(true);
  end.fightEnd(true, nullptr);
  // The trace stops at the dialogs: the reward has to wait for the callback.
  EXPECT_EQ(trace, (std::vector<std::string>{"close componentShortCut", "dialogs"}));
  ASSERT_TRUE(pendingDialog);
  pendingDialog();
  EXPECT_EQ(trace.back(), "reward 0");

  trace.clear();
  // Same row, same end dialog and same hook; only the random flag differs, and it alone skips the
  // dialogs.
  fight(1, true, "1003");
  BattleEndRouting random = routing(true);
  random.fightEnd(true, nullptr);
  EXPECT_EQ(trace, (std::vector<std::string>{"close componentShortCut", "reward 0"}));
}

TEST_F(BattleEndRoutingTest, ASecondEndIsIgnored) {
  fight(6, false);
  BattleEndRouting end = routing();
  EXPECT_TRUE(end.fightEnd(false, nullptr));
  // The second verdict is the opposite of the first, so a router that took it would add a message
  // with battleState=true to the trace.
  EXPECT_FALSE(end.fightEnd(true, nullptr)) << "a forced boss end after the scene's own";
  EXPECT_EQ(trace, (std::vector<std::string>{"close componentShortCut", "send 21004 hurtValue=0,battleState=false"}));
}

TEST_F(BattleEndRoutingTest, ALostBattleWithoutADefeatReviewStillOffersAWayOut) {
  fight(1, false);
  BattleEndRouting end = routing(false, false);
  end.fightEnd(false, nullptr);
  // Comes last because the router tries to open the review first and calls this hook when that
  // returns false. The key is cleared all the same.
  EXPECT_EQ(trace.back(), "no review");
  EXPECT_TRUE(BattleSession::fightKey().empty());
}

}  // namespace
