// The battle module from its start to its removal, with the asset chain's
// fakes: it asks for the fight data, builds the scene when the chain ends,
// starts the battle clock after the loading screen, and its removal leaves
// the state a main scene starts from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/QXBattle.h"
#include "battle/module/TollgateStory.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/scene/QXScene.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/battle/AnimationFixture.h"
#include "tests/battle/AssetChainFixture.h"
#include "tests/support/TestFormulas.h"

namespace {

using runtime::amf::Value;

// Runs a whole QXBattle against fake assets and a hand-driven clock. The host callbacks write what
// they are told into events, so a test can compare the order of steps as a list of strings.
class BattleModuleTest : public battletest::AssetChainFixture {
 protected:
  // The timer manager is given the loop, which as a member is already built when this body runs.
  BattleModuleTest() {
    QXProxyTimerManager::init(loop);
    BitmapClipManager::init();
  }
  // Runs even when the test has removed the battle itself, so onRemove() must bear a second call.
  // It comes before the members go, while the loop and the lists used by the callbacks still
  // exist.
  ~BattleModuleTest() override {
    if (battle) battle->onRemove();
  }

  // The tollgate is set first because the battle reads it from the session. A test that starts a
  // second battle has to remove the first one itself; the assignment here only lets go of the
  // pointer.
  std::shared_ptr<QXBattle> start(std::int32_t tollgate) {
    BattleSession::currentTollgate() = tollgate;
    QXBattle::Services services;
    services.assets = fake.make();
    services.participants = {&fightData, &warriors, &princesses};
    QXBattle::Host& host = services.host;
    // Calls done at once, so a battle free to start does so inside this callback and "started" can
    // follow "loading removed" directly.
    host.removeFightLoading = [this](std::function<void()> done) {
      events.push_back("loading removed");
      done();
    };
    host.failed = [this](const std::string& why) { events.push_back("failed " + why); };
    host.ended = [this](bool won) { events.push_back(won ? "won" : "lost"); };
    host.stopped = [this](const std::string& why) { events.push_back("stopped " + why); };
    host.sceneReady = [this](QXBattle&) { events.push_back("scene"); };
    host.started = [this](QXBattle&) { events.push_back("started"); };
    // Keeps the end action instead of calling it: the test decides when the player has read the
    // last line, and can look at the battle while it waits.
    host.openDialog = [this](TollgateStory::Lines lines, std::function<void()> endAction) {
      std::string ids;
      for (const auto& line : lines) ids += (ids.empty() ? "" : ",") + std::to_string(line->dialog_id);
      events.push_back("dialog " + ids);
      dialogEnd = std::move(endAction);
    };
    host.openPrompt = [this](std::shared_ptr<const QXTollgatePromptTemplate> row) {
      events.push_back("prompt " + std::to_string(row->warrior_id));
    };
    battle = std::make_shared<QXBattle>(std::move(services));
    battle->preInit();
    return battle;
  }

  runtime::ManualClock manual;
  // Built from the clock above, so the two have to stay in this order.
  runtime::Loop loop{manual};
  std::shared_ptr<QXBattle> battle;
  std::vector<std::string> events;
  // Tests take it out with std::exchange before calling it, so a dialog opened by the action can
  // store its own, and a used action is not called again.
  std::function<void()> dialogEnd;
};

TEST_F(BattleModuleTest, AnOfflineBattleRunsFromItsFightDataToTheClockAndRemovesEverything) {
  QXSession::realLocalUserID() = "u1";
  // Differs from the real id on purpose, so that the check after the removal proves the id was put
  // back to "u1".
  QXSession::localUserID() = "someone else";
  start(1);
  EXPECT_TRUE(QXSession::isInBattleModule());
  EXPECT_EQ(QXSession::currentBattleType(), 1);
  EXPECT_EQ(QXSession::lastTollgateId(), 1);
  EXPECT_EQ(BattleSession::currentTollgateMonsterCount(), 5) << "the monster_ids entries of both waves";
  EXPECT_TRUE(fake.trace.empty()) << "the chain waits for the fight data";
  // Exactly one handler for each key; the same loop after the removal expects none.
  for (const char* key : QXBattle::BUS_KEYS) EXPECT_EQ(QXFunctionManager::instance().functionCount(key), 1u) << key;

  offlineFightInfo();  // executes "recvFightInfoComplete"
  ASSERT_FALSE(fake.trace.empty());
  EXPECT_EQ(fake.trace.front(), "formula 7");
  // Called twice because finishing one set of movies can lead to requests for more; the theme, for
  // one, is asked for once the scene exists.
  fake.completeMovies();
  fake.completeMovies();
  ASSERT_NE(battle->battleScene(), nullptr);
  EXPECT_EQ(QXSession::currentScene(), battle->battleScene());
  EXPECT_EQ(events, (std::vector<std::string>{"scene", "loading removed", "started"}));
  EXPECT_TRUE(battle->running());
  EXPECT_EQ(battle->battleScene()->mapWidth(), 1200) << "the scene takes the map picture's size";
  EXPECT_EQ(fake.last("movies theme"), "movies theme/alice.zip") << "the theme once the scene exists";
  for (int i = 0; i < 5; ++i) loop.advance(40);
  EXPECT_GT(QXScene::currentTick(), 0);

  // The scene's end reaches the module's end.
  QXFunctionManager::instance().executeFunction("battleEnd", false);
  EXPECT_EQ(events.back(), "lost");

  // Fills the clip cache first, since the checks for 0 buckets and 0 bytes after the removal would
  // otherwise hold without any cleaning.
  const auto movie = runtime::assets::readBundle(runtime::assets::bundleToZip(
      runtime::assets::buildBundle(battletest::classes({battletest::clipClass("tower_10001", 4)}))));
  ASSERT_TRUE(movie.bundle);
  battle->loaderContext().add(*movie.bundle);
  ASSERT_NE(BitmapClipManager::instance()->createByDefinition("tower_10001"), nullptr);
  ASSERT_GT(BitmapClipManager::instance()->bucketCount(), 0u);
  // These three are set only so that the removal has something to reset.
  BattleSession::isRandomFight() = true;
  QXSession::isBattleReplay() = true;
  QXSession::isNewPlayer() = true;
  battle->onRemove();
  // The tollgate is kept, unlike the flags around it.
  EXPECT_EQ(BattleSession::currentTollgate(), 1);
  EXPECT_FALSE(BattleSession::isOnlineFight());
  EXPECT_FALSE(BattleSession::isRandomFight());
  EXPECT_FALSE(QXSession::isBattleReplay());
  EXPECT_FALSE(QXSession::isNewPlayer());
  EXPECT_EQ(QXSession::fightLoaderContext(), nullptr);
  EXPECT_EQ(QXSession::localUserID(), "u1");
  EXPECT_EQ(QXProxyTimerManager::defaultInstance().getCurrentTick(), 0);
  EXPECT_EQ(QXProxyTimerManager::toolInstance().getCurrentTick(), 0);
  EXPECT_EQ(QXProxyTimerManager::defaultInstance().currentFrame(), QXProxyTimerManager::BASE_FRAME_RATE);
  EXPECT_EQ(BitmapClipManager::instance()->bucketCount(), 0u);
  EXPECT_EQ(BitmapClipManager::instance()->heldBytes(), 0u);
  EXPECT_EQ(QXSession::currentScene(), nullptr);
  for (const char* key : QXBattle::BUS_KEYS) EXPECT_EQ(QXFunctionManager::instance().functionCount(key), 0u) << key;
  // The removal empties the warrior and princess lists but leaves the fight data, which can still
  // be read afterwards.
  EXPECT_TRUE(warriors.getBattleWarriorInfoList("u1").empty());
  EXPECT_TRUE(princesses.getPrincessInfoList("u1").empty());
  EXPECT_NE(fightData.getFightData("u1"), nullptr) << "the participants stay readable";
  // Both ways an event could still arrive are tried, the function bus and a step of the loop, and
  // neither may add an entry.
  const std::size_t seen = events.size();
  QXFunctionManager::instance().executeFunction("battleEnd", true);
  loop.advance(40);
  EXPECT_EQ(events.size(), seen) << "a removed module hears nothing";
}

TEST_F(BattleModuleTest, AnOnlineBattleStartsItsChainAtOnceAndWaitsForTheServersStart) {
  // The match push comes before the start and names the same tollgate. It carries the participants
  // and the formula version, so offlineFightInfo() is not called in this test.
  fightData.matchingSucceed(Value::object(
      {{"tollgateId", 2},
       {"usersInfo", Value::array({participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({}))})},
       {"leaderUserId", "u2"},
       {"randomSeed", 0.5},
       {"formulaVersion", 3}}));
  start(2);
  EXPECT_EQ(fake.trace.front(), "formula 3") << "no fight-info request: the match push holds the data";
  fake.completeMovies();
  ASSERT_NE(battle->battleScene(), nullptr);
  EXPECT_FALSE(battle->running()) << "the server's START_FIGHT starts it";
  // The loading screen is still up at this point, as its removal is not among the events.
  EXPECT_EQ(events, (std::vector<std::string>{"scene"}));
}

// A match push the fight-data manager refused (more members than a fight
// has) still opens the battle, whose start fails with the reason.
TEST_F(BattleModuleTest, ARefusedMatchPushIsAFailedStart) {
  // The same member nine times is the smallest match above the limit of 8.
  const Value member = participant("u1", Value::array({warrior(10002, 3, 2)}), Value::array({}));
  fightData.matchingSucceed(Value::object({{"tollgateId", 2},
                                           {"usersInfo", Value::array(std::vector<Value>(9, member))},
                                           {"leaderUserId", "u1"},
                                           {"formulaVersion", 3}}));
  // The push itself passes quietly; the reason is kept and reported when the battle starts, before
  // the chain asks for anything.
  start(2);
  EXPECT_EQ(events, (std::vector<std::string>{"failed fight data refused: a match of 9 members (at most 8)"}));
  EXPECT_TRUE(fake.trace.empty()) << "no formula, no movie";
  EXPECT_EQ(battle->battleScene(), nullptr);
}

// A formula that a battle calls and wall time stops has no value both
// clients agree on: the battle stops where it stands, announces no end, and
// the player is told once, after the event; removal stops the listening.
TEST_F(BattleModuleTest, AFormulaStoppedByWallTimeStopsTheBattleAndTellsThePlayer) {
  QXCoreServices::installLoop(&loop);
  auto files = std::make_shared<testsupport::FakeTableSource>();
  QXSession::gameVersion() = "1.0";
  QXFormulaUtil::setServices(QXFormulaServices{files, [](std::string_view) { return nullptr; }, [] { return 0.5; }});
  QXFormulaUtil::settings().FORMULA_PUBLIC_KEY = formula::publicKeyOfSeed(testsupport::kTestFormulaSeed);
  // A limit of 5 ms against a budget of 2^40 instructions, about 1.1 million million: the endless
  // loop is bound to hit the time limit first, which is the error wanted here.
  QXFormulaUtil::settings().TIME_LIMIT_MS = 5;
  QXFormulaUtil::settings().INSTRUCTION_BUDGET = std::int64_t{1} << 40;
  testsupport::loadFormulaModule(*files, 9, "Formula = {}\nfunction Formula.spin() while true do end end\n");
  loop.runPending();
  start(1);
  offlineFightInfo();
  fake.completeMovies();
  fake.completeMovies();
  ASSERT_TRUE(battle->running());
  for (int i = 0; i < 5; ++i) loop.advance(40);
  // Remembered while the clock is known to run, to compare with after the fault.
  const std::int32_t tick = QXScene::currentTick();
  events.clear();

  // Two failures in a row must give one message. Nothing is told yet, because the notice goes
  // through the loop and not out of the failing call.
  EXPECT_THROW(QXFormulaUtil::runFormula("spin"), FormulaTimeError);
  EXPECT_THROW(QXFormulaUtil::runFormula("spin"), FormulaTimeError);
  EXPECT_TRUE(events.empty()) << "told after the event";
  // The same 200 ms that moved the clock before the fault; now they deliver the notice and must
  // leave the tick where it was.
  for (int i = 0; i < 5; ++i) loop.advance(40);
  EXPECT_EQ(events, (std::vector<std::string>{"stopped formula spin: the formula ran past its time limit (5 ms)"}));
  EXPECT_FALSE(battle->running());
  EXPECT_EQ(QXScene::currentTick(), tick) << "the simulation stands";
  // A win reached after the fault must not be announced, so the list keeps its single entry.
  battle->battleScene()->fightSuccess();
  EXPECT_EQ(events.size(), 1u) << "no end after the fault";

  battle->onRemove();
  // The formula still fails for its caller, but the battle no longer listens, so no second notice
  // follows.
  EXPECT_THROW(QXFormulaUtil::runFormula("spin"), FormulaTimeError);
  loop.advance(40);
  EXPECT_EQ(events.size(), 1u) << "a removed battle hears nothing";
}

// The formula comes first in the chain, so its failure ends the start before any movie has to be
// completed.
TEST_F(BattleModuleTest, AFailedChainTellsTheHostOnceAndBuildsNoScene) {
  fake.failFormula = "cut short";
  start(1);
  offlineFightInfo();
  EXPECT_EQ(events, (std::vector<std::string>{"failed formula module: cut short"}));
  EXPECT_EQ(battle->battleScene(), nullptr);
}

// A match push names the tollgate: one that no table has (or no id at all)
// is a failed start the player hears of, never an error out of the chain.
TEST_F(BattleModuleTest, ATollgateOfNoRowIsAFailedStart) {
  const struct {
    std::int32_t tollgate;
    const char* why;
  } cases[] = {{-3001, "failed no tollgate to fight: -3001"},
               {0, "failed no tollgate to fight: 0"},
               {99999, "failed no tollgate row 99999"}};
  // The ids -3001 and 0 are turned away before any table is asked. 99999 is a possible id and gets
  // as far as the lookup, hence its different message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tollgate);
    events.clear();
    // Takes the previous case's battle off the bus before the next one registers there.
    if (battle) battle->onRemove();
    EXPECT_NO_THROW(start(c.tollgate));
    EXPECT_EQ(events, (std::vector<std::string>{c.why}));
    EXPECT_EQ(battle->battleScene(), nullptr);
  }
}

// A missing parameter and a 0 both mean batch 1; any_cast needs the exact type, so the numbers are
// wrapped as std::int32_t.
TEST_F(BattleModuleTest, TheFirstBatchComesFromTheModuleParameter) {
  struct Case {
    std::any para;
    int batch;
  };
  for (Case& c : std::vector<Case>{{std::any{}, 1}, {std::any(std::int32_t{0}), 1}, {std::any(std::int32_t{7}), 7}}) {
    start(1);
    // Sent after start(), when the battle can hear it, and before the fight data sets off the
    // chain that builds the scene with this batch.
    QXFunctionManager::instance().executeFunction("onModuleLoadComplete", c.para);
    offlineFightInfo();
    fake.completeMovies();
    fake.completeMovies();
    ASSERT_NE(battle->battleScene(), nullptr);
    EXPECT_EQ(battle->battleScene()->battleSceneData().getBatchIndex(), c.batch);
    battle->onRemove();
    battle.reset();
    // Movies still held belong to the battle just removed and must not be completed for the next
    // one.
    fake.heldMovies.clear();
  }
}

// The story of a tollgate: its start lines (ids of 0 or without a row left
// out), then its warrior prompt, then the clock; the end lines on demand.
TEST_F(BattleModuleTest, TheStartDialogsAndTheWarriorPromptComeBeforeTheClock) {
  // Tollgate 1 lists 1001,0,1002,77. The 0 is no line and 77 has no row, so the dialog gets 1001
  // and 1002. Tollgate 5 has no lines at all, and tollgate 6 has one line but a warrior the prompt
  // table does not know.
  EXPECT_EQ(loadText("tollgate_info.txt",
                     "tollgate_id\tmap_id\ttype\tis_show\trow_num\tcol_num\ttheme_id\twarrior_id\tstart_dialog\tend_dialog\n"
                     "1\t821\t1\t1\t30\t20\talice\t12001\t1001,0,1002,77\t1003\n"
                     "5\t821\t1\t1\t30\t20\talice\t12002\t\t\n"
                     "6\t821\t1\t1\t30\t20\talice\t12003\t1001\t\n"),
            "");
  EXPECT_EQ(loadText("dialog_info.txt", "dialog_id\tassets_id\tname\tcontext\tposition\n1001\t99999\t\ta\t1\n"
                                        "1002\t13001\tslime\tb\t2\n1003\t12001\tknight\tc\t2\n"),
            "");
  // The row for 12001 has show 1 and is prompted; the one for 12002 has show 0 and is passed over.
  // 12003 is left out on purpose.
  EXPECT_EQ(loadText("tollgate_prompt_info.txt", "warrior_id\twarrior_name\twarrior_skill_description\tshow\tforte\n"
                                                 "12001\tknight\tswing\t1\t2\n12002\tarcher\tshoot\t0\t6\n"),
            "");
  // Leads an offline battle up to the point where the story takes over. It clears events first but
  // removes nothing, so the caller must have removed the battle before.
  const auto toScene = [this](std::int32_t tollgate) {
    events.clear();
    start(tollgate);
    offlineFightInfo();
    fake.completeMovies();
    fake.completeMovies();
  };
  toScene(1);
  EXPECT_EQ(events, (std::vector<std::string>{"scene", "loading removed", "dialog 1001,1002"}));
  EXPECT_FALSE(battle->running()) << "the clock waits for the last line";
  ASSERT_TRUE(dialogEnd);
  // Ending the dialog opens the prompt within the same call.
  std::exchange(dialogEnd, nullptr)();
  EXPECT_EQ(events.back(), "prompt 12001");
  EXPECT_FALSE(battle->running()) << "and for the prompt";
  // Closing the prompt is reported over the bus, and only this starts the clock.
  QXFunctionManager::instance().executeFunction("battleWarriorInstructClose");
  EXPECT_EQ(events.back(), "started");
  EXPECT_TRUE(battle->running());
  bool after = false;
  // The action given here waits for the player to finish the end lines, just as the clock waited
  // for the start lines.
  battle->showEndDialog([&after] { after = true; });
  EXPECT_EQ(events.back(), "dialog 1003");
  EXPECT_FALSE(after);
  std::exchange(dialogEnd, nullptr)();
  EXPECT_TRUE(after);
  battle->onRemove();

  struct Case {
    const char* name;
    std::int32_t tollgate;
    bool random;
    bool replay;
    std::vector<std::string> events;
  };
  // The random fight and the replay use tollgate 1, which has both lines and a prompt, so it is
  // their flag that keeps the story away. Tollgates 5 and 6 leave the flags off and show what an
  // empty or unknown entry does.
  const Case cases[] = {
      {"no lines, a prompt with show 0", 5, false, false, {"scene", "loading removed", "started"}},
      {"a prompt without a row", 6, false, false, {"scene", "loading removed", "dialog 1001", "started"}},
      {"a random fight", 1, true, false, {"scene", "loading removed", "started"}},
      {"a replay", 1, false, true, {"scene", "loading removed", "started"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.heldMovies.clear();
    // Set anew for each case before the start, because the removal at the end of the previous one
    // resets both flags.
    BattleSession::isRandomFight() = c.random;
    QXSession::isBattleReplay() = c.replay;
    toScene(c.tollgate);
    // Only the case with tollgate 6 opens a dialog; the others have no action to call.
    if (dialogEnd) std::exchange(dialogEnd, nullptr)();
    EXPECT_EQ(events, c.events);
    battle->onRemove();
  }
  bool at = false;
  // With the battle removed no dialog can open, so the action is called directly and a caller
  // waiting for it is not left hanging.
  battle->showEndDialog([&at] { at = true; });
  EXPECT_TRUE(at) << "a removed module goes on at once";
}

}  // namespace
