/*
 * Checks the daily task screens: which of five boxes the day's activity points unlock, and how a
 * box leads to a request for one princess. The fixture loads the shipped tables and skins,
 * registers both screens with the same account, princess store and proxy, and collects requests in
 * a list. A test fills the princesses and the day before it opens a screen, then clicks through
 * it. The award dialog takes its table row from the opening data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "enum/ComponentType.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/princess/QXPrincessTaskProxy.h"
#include "features/princess/screens/DailyBoxes.h"
#include "features/princess/screens/QXDailyTaskAwardComponent.h"
#include "features/princess/screens/QXDailyTaskInfoComponent.h"
#include "battle/objects/QXPrincessInfo.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/PrincessLvlExpTemplate.h"
#include "templates/QXDailyAwardTemplate.h"
#include "templates/QXDailyTaskTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;

// Box k needs 20 * (k + 1) points, so 45 points enable boxes 0 and 1 and leave the other three
// disabled. The points are tested before the opened flag: with 39 points box 1 stays disabled
// although it is marked as opened.
TEST(DailyBoxFrames, TwentyPointsABoxOpenedOrNot) {
  struct Case {
    std::int32_t activity;
    std::vector<bool> opened;
    std::vector<std::string_view> frames;
  };
  const std::string_view O = "frame_opened", E = "frame_enable", D = "frame_disabled";
  const Case cases[] = {
      {0, {false, false, false, false, false}, {D, D, D, D, D}},
      {45, {false, false, false, false, false}, {E, E, D, D, D}},
      {100, {true, true, false, false, false}, {O, O, E, E, E}},
      {39, {false, true, false, false, false}, {E, D, D, D, D}},
      {140, {true, true, true, true, true}, {O, O, O, O, O}},
  };
  for (const Case& c : cases) {
    const auto frames = DailyBoxes::frames(c.opened, c.activity);
    EXPECT_EQ(std::vector<std::string_view>(frames.begin(), frames.end()), c.frames) << c.activity;
  }
}

class DailyTasks : public MainSceneFixture {
 protected:
  // Tables and skins have to be in place before a screen opens, and the proxy needs its services
  // before it is handed to the screens.
  DailyTasks() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.dailyTaskLoader, "daily_task_info.txt");
    table(r.dailyAwardLoader, "daily_award_info.txt");
    table(r.princessLoader, "princess_info.txt");
    table(r.princessLvlLoader, "princess_lv_exp.txt");
    table(r.giftLoader, "gift_info.txt");
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    proxy.setServices(&account, &princesses);
    for (const char* skin : {"PrincessTask", "PrincessAwardPanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    setScreenRows("PrincessTask\tPrincessTask.zip\t1\t2\nPrincessAwardPanel\tPrincessAwardPanel.zip\t1\t2\n");
    // Copied into both factories. It holds pointers to fixture members, so the screens share one
    // account, one store and one proxy.
    PrincessScreenServices services{&account, &princesses, &proxy};
    QXComponentClasses& classes = QXComponentClasses::instance();
    classes.registerClass("QXDailyTaskInfoComponent",
                          [services] { return QXComponent::create<QXDailyTaskInfoComponent>(services); });
    classes.registerClass("QXDailyTaskAwardComponent",
                          [services] { return QXComponent::create<QXDailyTaskAwardComponent>(services); });
  }
  // Princesses in the order the server lists them: 3 before 1.
  void twoPrincesses() {
    // The user's id for a princess is 600 plus her table id. A request that carried the wrong one
    // of the two would therefore be noticed.
    auto p = [](std::int32_t id, std::int32_t lvl, std::int32_t impression) {
      return Value::object({{"userPrincessId", 600 + id}, {"princessId", id}, {"lvl", lvl}, {"impression", impression}});
    };
    princesses.onRecvLoginPrincessInfo(Value::object({{"princess", Value::array({p(3, 2, 9999), p(1, 5, 10)})},
                                                       {"princessInfo", Value::array({})}}));
  }
  // Stands in for the daily push by writing to the account directly. It has to run before the
  // screen opens, as the tests do not ask for a redraw afterwards.
  void day(std::int32_t activity, std::vector<bool> opened) {
    account.taskActivity = activity;
    account.dailyAward = std::move(opened);
    account.dailyTasks = {3, -1, 0};
  }
  // Opens through the class registry, lets loading settle and fetches the component by id. The
  // result is null if nothing opened or if the component is of another class, which the callers
  // assert against.
  template <class Screen>
  Screen* open(std::string_view id, std::string_view className, Value data = Value::null()) {
    QXCompomentManager::open(id, *QXComponentClasses::instance().find(className), data);
    settle();
    return dynamic_cast<Screen*>(QXCompomentManager::getComponentById(id).get());
  }
  Clip* box(const QXComponent& screen, int k) {
    return dynamic_cast<Clip*>(uitest::find(*screen.mainClip(), "mc_box_" + std::to_string(k)));
  }
  // Returns a marker for a missing field, so a comparison fails with readable output and no null
  // pointer is followed.
  std::string text(const QXComponent& screen, std::string_view name) {
    auto* field = dynamic_cast<runtime::display::TextBox*>(uitest::find(*screen.mainClip(), name));
    return field ? field->text() : std::string("<none>");
  }

  QXPrincessInfoManager princesses;
  QXPrincessTaskProxy proxy;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// The day has 45 points and no opened box, so boxes 0 and 1 can be clicked. The first half checks
// the screen and its clicks, the second half the dialog up to its request.
TEST_F(DailyTasks, AnEnabledBoxOpensTheDialogForItsRowAndTheDialogAsksForThePrincess) {
  twoPrincesses();
  day(45, {false, false, false, false, false});
  auto* screen = open<QXDailyTaskInfoComponent>(ComponentType::COMPONENT_DAILY_TASK_INFO, "QXDailyTaskInfoComponent");
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->mainClip());
  EXPECT_EQ(text(*screen, "txt_score"), "45");
  EXPECT_EQ(dynamic_cast<Clip*>(uitest::find(*screen->mainClip(), "mc_score_tip"))->currentFrame(), 1);
  const auto* top = uitest::find(*screen->mainClip(), "mc_top_layer");
  // The bar is scaled by the points: 45 of 100 gives 153 of its 340 units.
  EXPECT_NEAR(top->width(), 340 * 0.45, 0.5);
  std::vector<std::string> lines;
  // Openings are counted from the log. The call returns the sink it replaces, which is put back
  // after the clicks because this one writes to a local vector.
  auto sink = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const auto opens = [&] {
    return std::count(lines.begin(), lines.end(), "[ui]open componentDailyTaskAward QXDailyTaskAwardComponent");
  };
  // Box 2 needs 60 points, more than the day has.
  click(*box(*screen, 2));
  EXPECT_EQ(opens(), 0) << "a disabled box does nothing";
  click(*box(*screen, 1));
  runtime::setLogSink(sink);
  EXPECT_EQ(opens(), 1) << "an enabled box opens the dialog";
  // The dialog as box 1 opens it: on daily award row 2.
  auto* dialog = open<QXDailyTaskAwardComponent>(ComponentType::COMPONENT_DAILY_TASK_AWARD, "QXDailyTaskAwardComponent",
                                                 Value::array({Value(2)}));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->mainClip());
  EXPECT_EQ(text(*dialog, "txt_box_name"), "第二宝箱") << "box 1 is daily award row 2";
  ASSERT_TRUE(dialog->chosen());
  EXPECT_EQ(dialog->chosen()->princessId(), 1) << "the list goes by princess id";
  EXPECT_EQ(text(*dialog, "txt_value").find("10/"), 0u);
  // The list is sorted by princess id, so princess 1 comes first although the server listed 3
  // before her. Turning the page moves the choice to princess 3.
  click(*uitest::find(*dialog->mainClip(), "btn_nextPage"));
  ASSERT_TRUE(dialog->chosen());
  EXPECT_EQ(dialog->chosen()->princessId(), 3) << "a page turn chooses the page's first";
  EXPECT_EQ(text(*dialog, "txt_value"), "9999/MAX");
  click(*uitest::find(*dialog->mainClip(), "btn_award"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::DAILY_ACTIVITY_AWARD);
  EXPECT_EQ(sent[0].second["dailyAwardId"].toInt(), 2);
  // The request carries the user's id for princess 3, 600 + 3, and not her table id.
  EXPECT_EQ(sent[0].second["userPrincessId"].toInt(), 603);
  // The dialog closes as soon as the request is out. No answer has been played at this point.
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_DAILY_TASK_AWARD));
}

// Neither day() nor twoPrincesses() has run, so both screens open on an account without daily data
// and an empty store. They must open all the same.
TEST_F(DailyTasks, NothingBeforeTheDailyPushAndNoPrincessNoRequest) {
  auto* screen = open<QXDailyTaskInfoComponent>(ComponentType::COMPONENT_DAILY_TASK_INFO, "QXDailyTaskInfoComponent");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(text(*screen, "txt_score"), "0") << "the skin's own text stays";
  EXPECT_EQ(box(*screen, 0)->currentFrame(), 1);
  QXCompomentManager::close(ComponentType::COMPONENT_DAILY_TASK_INFO);
  auto* dialog = open<QXDailyTaskAwardComponent>(ComponentType::COMPONENT_DAILY_TASK_AWARD, "QXDailyTaskAwardComponent",
                                                 Value::array({Value(1)}));
  ASSERT_NE(dialog, nullptr);
  // With no princess there is nothing to choose, and the award button must then send nothing.
  EXPECT_FALSE(dialog->chosen());
  click(*uitest::find(*dialog->mainClip(), "btn_award"));
  EXPECT_TRUE(sent.empty());
}

}  // namespace
