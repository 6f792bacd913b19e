// The battle-reward screen over its own skin: the award request it sends, the
// award views it fills, the medal, the held answer of an automatic random
// fight, and the routes it takes once the award has been applied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleMessages.h"
#include "battle/module/BattleRewardSlots.h"
#include "battle/module/BattleSession.h"
#include "battle/module/BattleTaskFinishComponent.h"
#include "battle/module/ExitBattleManager.h"
#include "battle/module/QXBattleRewardComponent.h"
#include "battle/scene/QXScene.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/QXTextLoader.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/TextBox.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTollgateTemplate.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXCompomentManager.h"

namespace {

using runtime::amf::Value;
using uitest::find;

// Wires the screen to recorders instead of a server and the real exits: outgoing messages land in
// sent, routes taken land in exits. A test plays the server by calling answer() and by executing
// AWARD_APPLIED or REPLY_REFUSED itself. The session values are globals, so the constructor gives
// them a known start.
class BattleRewardScreen : public uitest::UiFixture {
 protected:
  BattleRewardScreen() {
    setPreloadRows("PullCard\tPullCard.zip\t1\t2\n");
    writeSkin("PullCard.zip", testsupport::sourceFile("content/bundles/PullCard.json"));
    // Tollgate 2, the default one, has interface_show 0 and leads to 3. Tollgate 1 has
    // interface_show 1 and serves the task popup test. Changing next_tollgate_id of row 2 breaks
    // the expected "exitNextTollgate 3".
    QXTemplateDataManager::instance()->tollgateLoader = std::make_shared<QXTextLoader<QXTollgateTemplate>>(
        tables::TableBytes{"tollgate_id\tchapter_id\ttype\tinterface_show\tfinish_chapter\tnext_tollgate_id\n"
                           "1\t1\t1\t1\t0\t2\n2\t1\t1\t0\t0\t3\n3\t1\t1\t0\t1\t0\n"},
        nullptr);
    // A message without a body is kept with a default Value, so sent holds an entry for it too and
    // the counts stay right.
    BattleMessages::setSink([this](std::int32_t id, const std::optional<Value>& body) {
      sent.push_back({id, body.value_or(Value())});
    });
    // An exit is written down as its key, followed by its first argument if that is an int32: a
    // call with 3 becomes "exitNextTollgate 3", a call without arguments just the key.
    for (const char* key : ExitBattleManager::EXIT_KEYS) {
      QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key}, [this, key](const QXFunctionArgs& a) {
        exits.push_back(std::string(key) + (a.holds<std::int32_t>(0) ? " " + std::to_string(a.get<std::int32_t>(0)) : ""));
      });
    }
    // openChapterCount is left unset on purpose: the next-tollgate test starts from that state and
    // expects the route to be refused. notApplyAward reads the member when it is called, so a test
    // can flip notApplied after this point.
    QXBattleRewardComponent::Services services;
    services.toMainUIModule = [this] { exits.push_back("main"); };
    services.notApplyAward = [this] { return notApplied; };
    QXBattleRewardComponent::setServices(services);
    BattleSession::fightKey() = "key-9";
    BattleSession::currentTollgate() = 2;
  }

  // The two values travel by position, life first and delay second. The life given here comes back
  // in the body of the SHOW_AWARD request.
  std::shared_ptr<QXBattleRewardComponent> open(std::int32_t life = 7, bool delay = false) {
    auto screen = QXCompomentManager::open<QXBattleRewardComponent>(QXBattleRewardComponent::COMPONENT_ID,
                                                                    Value::array({Value(life), Value(delay)}));
    settle();
    return screen;
  }
  // Runs the handler the screen has registered under "20016". That handler is gone after one
  // answer, so a test needs a newly opened screen to answer again.
  static void answer(const Value& body) { QXFunctionManager::instance().executeFunction("20016", body); }
  // The body has no isRandom, which makes the screen skip the medal; a test that wants the medal
  // sets it afterwards. Items are "id,count" texts, and a fullStarSilver of 0 keeps mc_star
  // hidden.
  static Value award(std::int32_t gold, std::vector<std::string> items) {
    Value list = Value::array({});
    for (auto& item : items) list.push(Value(item));
    return Value::object({{"result", 888}, {"addSilver", 300}, {"addExp", 100}, {"fragmengCount", 1},
                          {"fullStarSilver", 0}, {"addGiftGold", gold}, {"itemInfoList", list}});
  }
  static std::string text(QXBattleRewardComponent& screen, std::string_view name) {
    auto* field = dynamic_cast<runtime::display::TextBox*>(find(*screen.awardView(), name));
    return field ? field->text() : "<none>";
  }
  // Both the award view and the named child must exist, as neither pointer is checked here.
  void press(QXBattleRewardComponent& screen, std::string_view name) { click(*find(*screen.awardView(), name)); }
  // Counts since sent was last cleared; each comparison adds 0 or 1.
  std::size_t toAwards() const {
    std::size_t n = 0;
    for (const auto& [id, body] : sent) n += id == QXUpwardProtocol::TO_AWARD;
    return n;
  }

  std::vector<std::pair<std::int32_t, Value>> sent;
  std::vector<std::string> exits;
  bool notApplied = false;
};

// Calls the static request builder directly, with no screen open. An empty fight key or award key
// is left out of the body, while boxArray is sent in each case, as zeros when the kills may not
// count.
TEST_F(BattleRewardScreen, TheAwardRequestCarriesKeyLivesAndBoxKillsUnlessNothingMayBeCounted) {
  auto scene = QXScene::create(std::make_shared<QXRandomSeed>(1));
  // Three different numbers, so that a swapped order of gold, silver and copper would show in
  // boxes=2,1,4.
  scene->goldMonsterDead = 2;
  scene->silverMonsterDead = 1;
  scene->copperMonsterDead = 4;
  QXSession::currentScene() = scene;
  struct Case {
    const char* name;
    std::string fightKey;
    std::optional<std::string> awardKey;
    bool notApplied, autoFight;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a won tollgate", "key-9", std::nullopt, false, false, "fightKey=key-9 life=7 boxes=2,1,4"},
      {"no fight key, an online award key", "", "award-3", false, false, "awardKey=award-3 life=7 boxes=2,1,4"},
      {"an empty award key is not sent", "key-9", "", false, false, "fightKey=key-9 life=7 boxes=2,1,4"},
      {"an award not yet taken", "key-9", std::nullopt, true, false, "fightKey=key-9 life=7 boxes=0,0,0"},
      {"an automatic random fight", "key-9", std::nullopt, false, true, "fightKey=key-9 life=7 boxes=0,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleSession::fightKey() = c.fightKey;
    BattleSession::onlineAwardKey() = c.awardKey;
    notApplied = c.notApplied;
    QXSession::autoFightBattleAwardFlag() = c.autoFight;
    const Value body = QXBattleRewardComponent::showAwardRequest(7);
    // A key that is absent adds nothing to the text, so one comparison checks both which keys are
    // sent and their values.
    std::string got;
    if (body.has("fightKey")) got += "fightKey=" + body["fightKey"].toText() + " ";
    if (body.has("awardKey")) got += "awardKey=" + body["awardKey"].toText() + " ";
    const Value& boxes = body["boxArray"];
    got += "life=" + body["life"].toText() + " boxes=" + boxes[0].toText() + "," + boxes[1].toText() + "," +
           boxes[2].toText();
    EXPECT_EQ(got, c.expected);
  }
  // The scene sits in a session global; left there, its kills would still be counted by whatever
  // builds a request next.
  QXSession::currentScene().reset();
}

// Gold takes a slot only when it is above zero. An item that does not parse as two numbers is
// skipped without leaving a gap: of "no comma", "x,3" and "3003,5" only the last gets a slot.
TEST_F(BattleRewardScreen, SlotsTakeTheGoldFirstThenEachItemInOrder) {
  struct Case {
    std::int32_t gold;
    std::vector<std::string> items;
    std::vector<std::string> expected;  // "gold ×50" or "<id> ×<count>"
  };
  const std::vector<Case> cases = {
      {0, {"3001,2", "3002,1"}, {"3001 ×2", "3002 ×1"}},
      {50, {"3001,2", "3002,1"}, {"gold ×50", "3001 ×2", "3002 ×1"}},
      {50, {}, {"gold ×50"}},
      {0, {"no comma", "x,3", "3003,5"}, {"3003 ×5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.items.size()) + " items");
    std::vector<std::string> got;
    for (const auto& slot : BattleRewardSlots::fill(c.gold, award(c.gold, c.items)["itemInfoList"]))
      got.push_back((slot.gold ? std::string("gold") : std::to_string(slot.itemId)) + " " + slot.text);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(BattleRewardScreen, TheNoCardViewShowsTheAnswerAndItsSlots) {
  auto screen = open();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::SHOW_AWARD);
  EXPECT_EQ(sent[0].second["life"].toInt(), 7);
  EXPECT_FALSE(screen->awardView()) << "nothing shown before the answer";
  answer(award(50, {"3001,2"}));
  ASSERT_TRUE(screen->awardView());
  EXPECT_TRUE(screen->awardView()->visible()) << "no isRandom: no medal";
  EXPECT_EQ(text(*screen, "txt_total_silver"), "300");
  EXPECT_EQ(text(*screen, "txt_exp"), "100");
  EXPECT_EQ(text(*screen, "txt_piece"), "1");
  // The gold of 50 fills slot 0 and pushes the item "3001,2" to slot 1; slot 2 has nothing to show
  // and must be blank.
  EXPECT_EQ(text(*screen, "txt_award_0"), "×50");
  EXPECT_EQ(text(*screen, "txt_award_1"), "×2");
  EXPECT_EQ(text(*screen, "txt_award_2"), "");
  EXPECT_FALSE(find(*screen->awardView(), "mc_star")->visible()) << "no full-star silver";
  EXPECT_EQ(QXFunctionManager::instance().functionCount("20016"), 0u) << "a second answer is not shown";
}

// The award view is built as soon as the answer arrives but stays hidden while the medal plays.
// Sixty frames are enough for the animation to end, which removes the panel and reveals the view.
TEST_F(BattleRewardScreen, ANotRandomAnswerPlaysTheMedalFirst) {
  auto screen = open();
  Value body = award(0, {});
  body.set("isRandom", false);
  body.set("medal", 0);
  answer(body);
  ASSERT_TRUE(screen->winShowMedalPanel());
  EXPECT_FALSE(screen->awardView()->visible());
  EXPECT_EQ(screen->medal(), 1) << "medal 0 ends on the frame of medal 1";
  frames(60);
  EXPECT_FALSE(screen->winShowMedalPanel()) << "the animation ran out and went";
  EXPECT_TRUE(screen->awardView()->visible());
}

// Needs both the session flag and the delay argument set. The answer is kept, not dropped: the
// cartoon's end shows it without a second one being sent.
TEST_F(BattleRewardScreen, AnAutomaticRandomFightHoldsTheAnswerUntilTheCartoonEnds) {
  QXSession::autoFightBattleAwardFlag() = true;
  auto screen = open(0, true);
  answer(award(0, {}));
  EXPECT_FALSE(screen->awardView());
  QXFunctionManager::instance().executeFunction(QXBattleRewardComponent::AUTO_FIGHT_CARTOON_END);
  ASSERT_TRUE(screen->awardView());
  press(*screen, "btn_close");
  EXPECT_EQ(toAwards(), 0u) << "closing takes nothing";
  EXPECT_EQ(sent.back().first, QXUpwardProtocol::RANDOM_TOLLGATES);
  EXPECT_FALSE(QXSession::autoFightBattleAwardFlag());
  EXPECT_TRUE(BattleSession::fightKey().empty());
}

TEST_F(BattleRewardScreen, ARouteWaitsForTheAppliedAwardAndOnlyTheFirstCounts) {
  struct Case {
    const char* button;
    std::string exit;
  };
  for (const Case& c : {Case{"btn_tollgate", "exitTollgate"}, Case{"btn_again", "exitRefreshBattle"}}) {
    SCOPED_TRACE(c.button);
    // Both rounds share one fixture, so the records of the first must go before the second is
    // counted.
    sent.clear();
    exits.clear();
    auto screen = open();
    answer(award(0, {}));
    press(*screen, c.button);
    // This second press is ignored: one TO_AWARD goes out, and the exit taken later is that of the
    // first button.
    press(*screen, "btn_continue");
    EXPECT_EQ(toAwards(), 1u);
    EXPECT_TRUE(exits.empty()) << "nothing before the award is applied";
    QXFunctionManager::instance().executeFunction(QXBattleRewardComponent::AWARD_APPLIED, false);
    EXPECT_EQ(exits, std::vector<std::string>{c.exit});
    EXPECT_FALSE(QXCompomentManager::hasComponent(QXBattleRewardComponent::COMPONENT_ID));
  }
}

TEST_F(BattleRewardScreen, TheNextTollgateNeedsAnOpenChapterElseTheButtonWorksAgain) {
  auto screen = open();
  answer(award(0, {}));
  press(*screen, "btn_continue");
  // The award is applied here, but the route to tollgate 3 is refused, so the screen stays open
  // and its buttons are released.
  QXFunctionManager::instance().executeFunction(QXBattleRewardComponent::AWARD_APPLIED, false);
  EXPECT_FALSE(screen->isOperated()) << "no chapter reported open: the warning";
  EXPECT_TRUE(exits.empty());
  // Works on a copy of the installed services, so the recorders set by the constructor survive.
  // With one open chapter, tollgate 3 of chapter 1 can be reached, and the press leaves at once
  // since the award is already applied.
  QXBattleRewardComponent::Services services = QXBattleRewardComponent::services();
  services.openChapterCount = [] { return 1; };
  QXBattleRewardComponent::setServices(services);
  press(*screen, "btn_continue");
  EXPECT_EQ(toAwards(), 1u) << "the award is taken once: the server refuses a second";
  EXPECT_EQ(exits, std::vector<std::string>{"exitNextTollgate 3"});
}

TEST_F(BattleRewardScreen, AMarkedTollgateOpensTheTaskPopupAndARefusedAwardFreesTheRoute) {
  BattleSession::currentTollgate() = 1;
  auto screen = open();
  answer(award(0, {}));
  press(*screen, "btn_again");
  // The argument names the refused message. Unlike an applied award, a refused one has to be
  // requested again, hence two TO_AWARD messages after the next press.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{QXUpwardProtocol::TO_AWARD});
  EXPECT_FALSE(screen->isOperated()) << "a refused award leaves the route buttons working";
  press(*screen, "btn_again");
  EXPECT_EQ(toAwards(), 2u);
  QXFunctionManager::instance().executeFunction(QXBattleRewardComponent::AWARD_APPLIED, true);
  EXPECT_TRUE(QXCompomentManager::hasComponent(BattleTaskFinishComponent::COMPONENT_ID));
  EXPECT_TRUE(QXCompomentManager::hasComponent(QXBattleRewardComponent::COMPONENT_ID));
  EXPECT_TRUE(screen->isOperated()) << "the reward screen's route stays spent";
  EXPECT_TRUE(exits.empty());
}

// These two buttons leave right after sending the request, without waiting for AWARD_APPLIED. Only
// exits is cleared between the halves, so the second count of TO_AWARD is 2.
TEST_F(BattleRewardScreen, ConfirmAndExitTakeTheAwardAndLeave) {
  auto screen = open();
  answer(award(0, {}));
  press(*screen, "btn_confirm");
  EXPECT_EQ(toAwards(), 1u);
  EXPECT_EQ(exits, std::vector<std::string>{"exitVictory"});
  EXPECT_FALSE(QXCompomentManager::hasComponent(QXBattleRewardComponent::COMPONENT_ID));
  exits.clear();
  screen = open();
  answer(award(0, {}));
  press(*screen, "btn_exit");
  EXPECT_EQ(toAwards(), 2u);
  EXPECT_EQ(exits, std::vector<std::string>{"main"});
}

}  // namespace
