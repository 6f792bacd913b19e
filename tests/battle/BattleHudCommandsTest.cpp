// The skin's commands after the field's entry steps: start now, the test
// platform's instant win, a team member's card, the exit confirmation, and
// what a paused field or a battle repair still lets through.
#include <string>
#include <gtest/gtest.h>

#include "battle/objects/QXTower.h"
#include "core/QXFunctionManager.h"
#include "runtime/display/Button.h"
#include "tests/battle/FieldGesturesFixture.h"
#include "tests/support/CaseName.h"

namespace {

using Op = UserOperation;
using Queue = std::vector<std::pair<int, int>>;
using runtime::display::Button;
using runtime::display::Node;

// The whole text is compared, spacing and punctuation included, so rewording the message in the
// HUD means rewording it here.
constexpr const char* kNoTower = "亲， 你没有让你的勇士出战，不可以开始战斗。";

// Opens the field through the base fixture, then clicks single controls. Some of them are put on
// the skin by the test itself, so that a command can be tried without depending on where the skin
// shows it.
class BattleHudCommandsTest : public battletest::FieldGesturesFixture {
 protected:
  // A control of that name added to the skin (a button unless said otherwise).
  std::shared_ptr<Node> control(const std::string& name, std::shared_ptr<Node> node = std::make_shared<Button>()) {
    // The name is what ties the node to a command. The tests call this after open(), so the HUD
    // cannot rely on a list of controls gathered at set-up.
    node->setName(name);
    ui->addChild(node);
    return node;
  }
  // Needs the button to be on the skin: the result of find is dereferenced at once, so call it
  // only after open().
  Node& startNow() { return *find(ui.get(), "btn_startImmediate"); }
  // One fixed point serves for all nodes, since these tests ask which control was hit and not
  // where.
  void click(Node& node) { tapNode(node, {400, 240}); }
};

// The two clicks differ only in the tower placed between them. The refused one must leave both the
// queue and the guide alone, so the hook's count goes from 0 to 1 with the accepted start.
TEST_F(BattleHudCommandsTest, StartNowWithoutATowerOnlyTellsThePlayer) {
  int hidden = 0;
  commandHooks.hideStrongGuide = [&] { ++hidden; };
  open();
  click(startNow());
  EXPECT_EQ(messages(), std::vector<std::string>{kNoTower});
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(hidden, 0);
  ASSERT_TRUE(place(2, 1));
  click(startNow());
  EXPECT_EQ(queued(), (Queue{{Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE, 8}}));
  EXPECT_EQ(hidden, 1);
}

// One platform and what the button is expected to do there.
struct StopCase {
  const char* what;
  int fightOverImmediate;  // set on the test platform only
  // The result in a build that has the tool; the test combines it with kInstantWinBuilt.
  bool won;
};
// GoogleTest finds this overload by the argument's type and prints the case by its name instead of
// its bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class StopImmediate : public BattleHudCommandsTest, public ::testing::WithParamInterface<StopCase> {};

// The instant win is a development tool: release builds compile it out, so
// there the button does nothing on the test platform either.
#ifdef QX_TEST_PLATFORM_TOOLS
constexpr bool kInstantWinBuilt = true;
#else
constexpr bool kInstantWinBuilt = false;
#endif

TEST_P(StopImmediate, WinsAtOnceOnlyOnTheTestPlatform) {
  const auto& c = GetParam();
  // Both parameters come from the one field, so they agree in each case: 1 gives a test platform
  // with the instant win on, 0 gives neither.
  params.isTestPlatform = c.fightOverImmediate != 0;
  params.fightOverImmediate = c.fightOverImmediate;
  open();
  auto button = control("btn_stopImmediate");
  click(*button);
  // With the tool built in, the first case expects a win and the second none; without it both
  // expect none, and the button then has to stay visible.
  const bool won = c.won && kInstantWinBuilt;
  EXPECT_EQ(QXSession::battleEnd(), won) << c.what;
  EXPECT_EQ(button->visible(), !won) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Platforms, StopImmediate,
                         ::testing::Values(StopCase{"TestPlatform", 1, true}, StopCase{"AnyOtherPlatform", 0, false}),
                         testsupport::CaseName());

// The mark mc_leveled and the button are siblings under the card that carries the user's id. A
// click on the button therefore has to look at its parent for both the id and the mark.
TEST_F(BattleHudCommandsTest, TheCardOfAMemberWhoLeftOpensNothing) {
  std::vector<std::string> opened;
  commandHooks.showPlayerDetail = [&](const std::string& user) { opened.push_back(user); };
  open();
  auto card = std::make_shared<Group>();
  card->setProperty("userID", std::string("20002"));
  auto left = std::make_shared<Group>();
  left->setName("mc_leveled");
  card->addChild(left);
  auto button = std::make_shared<Button>();
  button->setName("btn_player");
  card->addChild(button);
  ui->addChild(card);
  click(*button);
  EXPECT_TRUE(opened.empty());
  // Hiding the mark is the only change between the clicks, so it alone decides whether the card
  // opens.
  left->setVisible(false);
  click(*button);
  EXPECT_EQ(opened, std::vector<std::string>{"20002"});
}

TEST_F(BattleHudCommandsTest, ExitAsksAndOnlyAYesLeavesThroughExitClean) {
  // Captured by reference: setting it to true later changes the answer the same hook gives to the
  // second click.
  bool answerYes = false;
  std::vector<std::string> asked;
  commandHooks.confirm = [&](const std::string& title, const std::string& text, std::function<void(bool)> answer) {
    asked.push_back(title + "|" + text);
    // The answer comes inside the click itself, so the number of exits can be checked right after
    // it.
    answer(answerYes);
  };
  int exits = 0;
  // Its address, paired with this, makes an id that no other handler shares; the same pair is
  // needed to take the handler out again.
  static const char kProbe = 0;
  QXFunctionManager::instance().registerFunction("exitClean", QXFunctionId{this, &kProbe},
                                                 [&](const QXFunctionArgs&) { ++exits; });
  open();
  auto& exit = *find(ui.get(), "btn_exitBattle");
  click(exit);
  EXPECT_EQ(exits, 0);
  answerYes = true;
  click(exit);
  EXPECT_EQ(exits, 1);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "warmTips|exitFight") << "the title and text keys (no message table here)";
  // The handler holds a reference to the local exits, so it must not outlive this test in the
  // shared manager.
  QXFunctionManager::instance().removeFunction("exitClean", QXFunctionId{this, &kProbe});
}

TEST_F(BattleHudCommandsTest, APausedFieldHearsOnlyPlayAndPauseAndARepairOnlyItsList) {
  open();
  // With a tower on the field a start would be accepted, so an empty queue below can only come
  // from the pause or the repair.
  ASSERT_TRUE(place(2, 1));
  auto play = control("btn_play");
  scene->pause();
  click(startNow());
  EXPECT_TRUE(queued().empty()) << "paused";
  // Play has to get through while the field is paused, or nothing could resume it by click.
  click(*play);
  EXPECT_TRUE(scene->sceneMouseEnabled);
  scene->battleRepair = true;
  click(startNow());
  EXPECT_TRUE(queued().empty()) << "repairing";
  auto pause = control("btn_pause");
  click(*pause);
  EXPECT_FALSE(scene->sceneMouseEnabled) << "pause is in the repair list";
  scene->battleRepair = false;
}

}  // namespace
