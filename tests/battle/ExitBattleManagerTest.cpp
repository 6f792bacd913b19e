// The seven ways back from a battle: each key switches to the main scene and
// then opens the adventure screen or asks for a fight as its route says.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/ExitBattleManager.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "core/IGameUi.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "templates/QXTollgateTemplate.h"
#include "tests/support/ContextFixture.h"

namespace {

using runtime::amf::Value;

// What the routes ask of the screens, in order.
class ScreenLog final : public IGameUi {
 public:
  // Keeps a reference to the caller's vector, so screen calls land in the same list as the service
  // calls and their relative order can be compared.
  explicit ScreenLog(std::vector<std::string>& log) : log_(log) {}
  void initMessageLayers() override {}
  void initHintLayers() override {}
  void setUpStage() override {}
  void scrollWarn(const std::string& text) override { log_.push_back("warn " + text); }
  void showGameAlert(std::string_view, const std::string&, const std::string&, AlertAnswer) override {}
  void openComponent(std::string_view id, std::string_view, const Value& data, bool, std::string_view) override {
    // Writes the first element of the data as the tab, so an array starting with 1 reads "tab 1";
    // data that is not an array reads "tab -".
    log_.push_back("open " + std::string(id) + " tab " + (data.isArray() ? data[0].toText() : "-"));
  }
  void closeComponentList(const std::vector<std::string>& ids) override {
    // One entry per id, so a list closed in a single call still shows the order of its ids.
    for (const auto& id : ids) log_.push_back("close " + id);
  }
  void hideToolTip() override {}
  void addPopUp(std::shared_ptr<runtime::display::Node>, bool) override {}
  void removePopUp(const runtime::display::Node&) override {}
  void addFightLoading() override {}
  void setFightLoadMsg(const std::string&) override {}
  void stopFightLoading(std::function<void()>) override {}
  void disposeFightLoading() override {}

 private:
  std::vector<std::string>& log_;
};

class ExitBattleManagerTest : public testsupport::ContextFixture {
 protected:
  // The services capture this and read the members when called, so a case can change manorLevel or
  // trials after init and the next run sees the new value.
  ExitBattleManagerTest() {
    QXCoreServices::installUi(std::make_shared<ScreenLog>(log));
    ExitBattleManager::Services services;
    services.toMainUIModule = [this] { log.push_back("main"); };
    services.sendFightKey = [this](const QXSendFightKeyInfo& r) {
      // Tollgate 3 with isRandom off and juice 4 gives "fight 3 plain juice 4"; " auto" appears
      // only when autoRandom is set, so the expected texts below also require it to be off.
      log.push_back("fight " + std::to_string(r.tollgateId) + (r.isRandom ? " random" : " plain") +
                    (r.autoRandom ? " auto" : "") + " juice " + std::to_string(r.juiceId));
    };
    services.manorLevel = [this] { return manorLevel; };
    services.exitTeamHall = [this] { log.push_back("leave team hall"); };
    services.trials = [this] { return trials; };
    services.isVIP = [] { return false; };
    services.startToTrialFight = [this] { log.push_back("trials start"); };
    ExitBattleManager::init(std::move(services));
    // These two values are where "juice 4" and "fight 3" in the expected logs come from.
    QXSession::defaultJuiceId() = 4;
    QXSession::lastTollgateId() = 3;
  }
  // Empties the log first, so the result holds the calls of this one key and a case can run
  // several keys in a row. The key is executed without arguments.
  std::vector<std::string> run(const char* key) {
    log.clear();
    QXFunctionManager::instance().executeFunction(key);
    return log;
  }
  // Sets the type both in the tollgate row and in the session, so the two agree whichever of them
  // a route reads.
  void battleOf(int type) {
    auto row = std::make_shared<QXTollgateTemplate>();
    row->type = type;
    BattleSession::setTollgateTemplate(row);
    QXSession::currentBattleType() = type;
  }

  std::vector<std::string> log;
  // Below the level of 30 at which a victory reopens the adventure, so cases that leave it alone
  // do not cross that limit.
  std::int32_t manorLevel = 12;
  std::optional<ExitBattleManager::Trials> trials;
};

using Log = std::vector<std::string>;

// The constructor has already called init with the services; a key registered again by the second
// call would count 2 here.
TEST_F(ExitBattleManagerTest, TheSevenKeysAreRegisteredOnceForTheWholeRun) {
  ExitBattleManager::init();  // a second start-up call keeps the keys
  for (const char* key : ExitBattleManager::EXIT_KEYS)
    EXPECT_EQ(QXFunctionManager::instance().functionCount(key), 1u) << key;
  EXPECT_EQ(std::size(ExitBattleManager::EXIT_KEYS), 7u);
}

TEST_F(ExitBattleManagerTest, AVictoryReopensTheAdventureFromManorLevel30) {
  QXSession::autoPopAdventureType() = 1;
  // 29 and 30 are the two sides of the limit: the same key with the same tab opens the map only at
  // 30.
  manorLevel = 29;
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_VICTORY), Log{"main"});
  manorLevel = 30;
  // The parentheses keep the macro from splitting its arguments at the comma inside the braces; a
  // log of one entry does not need them.
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_VICTORY), (Log{"main", "open componentNewWorldMap tab 1"}));
  manorLevel = 1;
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_TOLLGATE), (Log{"main", "open componentNewWorldMap tab 1"}))
      << "the tollgate map at any level";
}

TEST_F(ExitBattleManagerTest, FightingAgainDependsOnTheKindOfBattleAndTheAdventureTab) {
  struct Case {
    int type;
    int tab;
    Log expected;
  };
  // For type 1 the adventure tab decides: 0 repeats the last tollgate plainly, 1 asks for a random
  // fight and 2 stays on the main scene. Types 3, 4 and 6 stay there on tab 0, where type 1 would
  // fight.
  const std::vector<Case> cases = {
      {1, 0, {"main", "fight 3 plain juice 4"}},
      {1, 1, {"main", "fight 3 random juice 4"}},
      {1, 2, {"main"}},
      {3, 0, {"main"}},
      {4, 0, {"main"}},
      {6, 0, {"main"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " tab " + std::to_string(c.tab));
    battleOf(c.type);
    QXSession::autoPopAdventureType() = c.tab;
    EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_REFRESH_BATTLE), c.expected);
  }
}

TEST_F(ExitBattleManagerTest, TrialsAgainStartAtOnceWithARunLeftAndWarnWithoutOne) {
  battleOf(5);
  // Only the first number differs between the two runs: 1 starts the trials, 0 leads to the
  // warning.
  trials = ExitBattleManager::Trials{1, 0};
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_REFRESH_BATTLE), (Log{"main", "trials start"}));
  trials = ExitBattleManager::Trials{0, 0};
  const Log warned = run(ExitBattleManager::EXIT_TYPE_REFRESH_BATTLE);
  // Stops the case if the warning is missing, since the next line indexes the second entry.
  ASSERT_EQ(warned.size(), 2u);
  EXPECT_EQ(warned[1].rfind("warn ", 0), 0u) << "a player who is not a VIP cannot buy a run";
}

TEST_F(ExitBattleManagerTest, TheNextTollgateAndTheDefeatsLeaveAsTheirRoutesSay) {
  // Executed directly because run passes no arguments. The id handed over, 2, must win over the
  // last tollgate, 3.
  QXFunctionManager::instance().executeFunction(ExitBattleManager::EXIT_TYPE_NEXT_TOLLGATE, std::int32_t{2});
  EXPECT_EQ(log, (Log{"main", "fight 2 plain juice 4"}));
  // The review screen has to close before the switch to the main scene, and both defeat keys give
  // the same log.
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_LOSE_AND_CULTIVATE), (Log{"close componentLoseReview", "main"}));
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_LOSE_AND_EXIT), (Log{"close componentLoseReview", "main"}));
}

TEST_F(ExitBattleManagerTest, GivingUpATeamBattleLeavesTheHallAndItsScreens) {
  battleOf(3);
  BattleSession::isOnlineFight() = true;
  // The order is part of the check: the hall is left first, then its three screens close, and the
  // main scene comes last.
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_CLEAN),
            (Log{"leave team hall", "close componentTeamAdventure", "close componentChannel",
                 "close componentChannelList", "main"}));
  // With an offline battle of type 1 the same key must neither leave the hall nor close its
  // screens.
  BattleSession::isOnlineFight() = false;
  battleOf(1);
  EXPECT_EQ(run(ExitBattleManager::EXIT_TYPE_CLEAN), Log{"main"});
}

}  // namespace
