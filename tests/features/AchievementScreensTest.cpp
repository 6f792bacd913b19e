/*
 * Opens the achievement window with its skins and drives it as a player would, checking texts,
 * frames, visible rows and sent requests. The fixture loads the shipped achievement table and
 * messages, registers the screen classes and connects the manager to both the account and the UI
 * context. A test usually pushes a progress list, opens one tab with open() and then looks up
 * controls by name on the current page. settle() has to follow opening, closing and pointer moves,
 * because their effects are read only after it has run. The expected counts follow from the table
 * described above the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/screens/ManorScreenClasses.h"
#include "features/rewards/QXAchievementSystemManager.h"
#include "features/rewards/QXAchievementUiSource.h"
#include "features/rewards/screens/AchievementScreenClasses.h"
#include "features/rewards/screens/QXAchievementCompareSubPanel.h"
#include "features/rewards/screens/QXAchievementTabPanel.h"
#include "features/social/QXAddUserInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tests/features/AchievementBytes.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiContext.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

using achievementtest::progressBytes;

// The shipped table: open rows 1 (warrior, 新人), 2 and 3 (other, 先锋 and 百战), 4 (princess, no title),
// 5 (warrior, 勤勉), 7 (princess, 护花); 6 (grow) is out of use, so grow has no open row.
class AchievementScreens : public MainSceneFixture {
 protected:
  AchievementScreens() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.achievementLoader, "achievement_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    // The window, the tip and the player info each need a skin archive, and the screen rows set
    // below refer to the same file names.
    writeSkin("AchievementTabPanel.zip", testsupport::sourceFile("content/bundles/AchievementTabPanel.json"));
    writeSkin("ToolTipAsset.zip", testsupport::sourceFile("content/bundles/ToolTipAsset.json"));
    writeSkin("PersionInfo.zip", testsupport::sourceFile("content/bundles/PersionInfo.json"));
    setScreenRows("AchievementTabPanel\tAchievementTabPanel.zip\t1\t2\nToolTipAsset\tToolTipAsset.zip\t1\t2\n"
                  "PersionInfo\tPersionInfo.zip\t1\t2\n");
    // The account is handed over as a function, so the screens ask for it when they need it.
    AchievementScreenClasses::registerAll([this] { return &account; });
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    manager.setAccount(&account);
    // What the program installs at start-up: the tips read the manager through it.
    QXUiContext::current().achievements = std::make_shared<QXAchievementUiSource>(manager);
    settle();
  }
  ~AchievementScreens() override {
    // The windows are closed while the manager and the account still exist; members and the base
    // fixture are destroyed only after this body.
    QXCompomentManager::closeAll();
    settle();
  }
  void push(const std::vector<int>& values) {
    QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::UPDATE_ACHIEVEMENT_INFO),
                                                  Value::object({{"achievementData", progressBytes(values)}}));
  }
  QXAchievementTabPanel& open(int tab) {
    // The tab number travels as the only element of the argument array.
    HudMenu::openScreen(ComponentType::COMPONENT_ACHIEVEMENT_SYSTEM, "QXAchievementTabPanel", Value::array({Value(tab)}));
    settle();
    auto* panel = dynamic_cast<QXAchievementTabPanel*>(
        QXCompomentManager::getComponentById(ComponentType::COMPONENT_ACHIEVEMENT_SYSTEM).get());
    // This helper returns a reference, so it cannot use an ASSERT macro, which needs a void
    // function; throwing ends the test instead of passing on a null panel.
    if (panel == nullptr || !panel->currentSubPanel() || !panel->currentSubPanel()->mainClip())
      throw std::runtime_error("the achievement window did not open");
    return *panel;
  }
  static Group& page(QXAchievementTabPanel& panel) { return *panel.currentSubPanel()->mainClip(); }
  void press(QXAchievementTabPanel& panel, std::string_view name) {
    Node* button = uitest::find(page(panel), name);
    // A failed ASSERT leaves only this helper and not the calling test, but it does keep a missing
    // button from being dereferenced.
    ASSERT_NE(button, nullptr) << name;
    click(*button);
  }
  // The rows of a pager list shown on its page, by the picture each holds.
  static int shownRows(Group& list) {
    int shown = 0;
    // Rows are numbered from 0 without gaps, so the first name not found ends the count. Hidden
    // rows are walked over but add nothing.
    for (int i = 0; Node* row = uitest::find(list, "mc_list_item_" + std::to_string(i)); ++i) shown += row->visible();
    return shown;
  }

  QXAchievementSystemManager manager;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

TEST_F(AchievementScreens, TheFirstPageShowsEachCategoryWithItsCounts) {
  // Finished are 1, 4, 6 and 7. Leaving out 6 gives 3 of 6 in all: both princess rows (4 and 7),
  // one of the two warrior rows (1 and 5), and neither of the other rows (2 and 3).
  push({-1, 0, 2, -1, 0, -1, -1});
  QXAchievementTabPanel& panel = open(QXAchievementTabPanel::MY_TAB);
  EXPECT_EQ(panel.viewIndex(), 0);
  struct Case {
    const char* button;
    int category;
    const char* count;
    int rows;
  };
  const Case cases[] = {
      {"btn_all_achievement", 0, "<b>3/6</b>", 6},  // 6 is finished in the list but out of use
      {"btn_princess_achievement", 1, "<b>2/2</b>", 2},
      {"btn_warrior_achievement", 2, "<b>1/2</b>", 2},
      {"btn_grow_achievement", 3, "<b>0/0</b>", 0},
      {"btn_other_achievement", 4, "<b>0/2</b>", 2},
  };
  for (const Case& c : cases) {
    press(panel, c.button);
    auto* holder = dynamic_cast<Group*>(uitest::find(page(panel), "mc_achievement"));
    ASSERT_NE(holder, nullptr);
    // Exactly two children shows that the view of the previous category was removed before the new
    // one was added.
    ASSERT_EQ(holder->numChildren(), 2u) << "its backdrop and one view, " << c.button;
    Node* view = holder->childAt(1);
    EXPECT_EQ(text(*view, "txt_achievement_count"), c.count) << c.button;
    // The list's name ends in the category number, so finding it also proves that the right view
    // is shown.
    auto* list = dynamic_cast<Group*>(uitest::find(*view, "mcAchievement_" + std::to_string(c.category)));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shownRows(*list), c.rows) << c.button;
    auto* menu = dynamic_cast<Group*>(uitest::find(page(panel), "mc_achievement_menu"));
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(frameOf(*menu, "mc_menu_" + std::to_string(i)), i == c.category ? "frame_disable" : "frame_able")
          << c.button << " menu " << i;
  }
}

TEST_F(AchievementScreens, AWornTitleMovesItsMarkWhenTheAnswerComes) {
  push({-1, -1, 0});
  // The worn title is set in the session and in the account alike, the same two places that the
  // server's answer updates.
  QXSession::currentAchievementId() = 1;
  account.achievementTitleId = 1;
  QXAchievementTabPanel& panel = open(QXAchievementTabPanel::TITLE_TAB);
  Group& titles = page(panel);
  EXPECT_EQ(text(titles, "txt_select_achievement"), "<b>新人</b>");
  // Worn 1, finished 2, then unfinished 3, 5, 7.
  const char* const order[] = {"新人", "先锋", "百战", "勤勉", "护花"};
  // The frame follows the state of each title: worn, finished and ready to be chosen, or not
  // finished yet. Rows 4 and 6 are missing from the list, one having no title and the other being
  // out of use.
  const char* const frames[] = {"frame_selecet", "frame_able", "frame_disable", "frame_disable", "frame_disable"};
  for (int i = 0; i < 5; ++i) {
    Node* row = uitest::find(titles, "mc_list_item_" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(*row, "txt_title"), std::string("<b>") + order[i] + "</b>") << i;
    EXPECT_EQ(frameOf(*row, "mc_use_achievement"), frames[i]) << i;
  }
  Node* second = uitest::find(titles, "mc_list_item_1");
  click(*uitest::find(*second, "btn_user_achievementName"));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().first, QXUpwardProtocol::ACHIEVEMENT_TITLE_SETTING);
  EXPECT_EQ(sent.back().second["id"].toInt(), 2);
  // The click only sends the request. The mark stays on the old title, so a refused or lost answer
  // leaves the page showing what is really worn.
  EXPECT_EQ(frameOf(*second, "mc_use_achievement"), "frame_able") << "nothing moves before the answer";

  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::ACHIEVEMENT_TITLE_SETTING),
                                                Value::object({{"result", 888}, {"achievementTitleId", 2}}));
  settle();
  EXPECT_EQ(account.achievementTitleId, 2);
  // The same row object is read again: the marks change in place and the rows keep their
  // positions, although the worn title is no longer in the first one.
  EXPECT_EQ(frameOf(*second, "mc_use_achievement"), "frame_selecet");
  EXPECT_EQ(frameOf(*uitest::find(titles, "mc_list_item_0"), "mc_use_achievement"), "frame_able");
  EXPECT_EQ(text(titles, "txt_select_achievement"), "<b>先锋</b>");
}

TEST_F(AchievementScreens, TheComparisonShowsTheOtherPlayerAndZeroForACategoryWithoutOpenRows) {
  push({-1, -1, 0, 0, -1});
  QXAddUserInfo other;
  other.achievementList = {0, -1, -1, -1, 0, -1, -1};  // 6 is out of use
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_PLAYER_ACHIEVEMENT_INFO, other);
  QXAchievementTabPanel& panel = open(QXAchievementTabPanel::COMPARE_TAB);
  Group& compare = page(panel);
  struct Field {
    const char* name;
    const char* shown;
  };
  // The category lines describe the other player: both princess rows are finished, neither warrior
  // row is, and grow has no open row, so 0/0 must show 0% and not the result of a division by
  // zero.
  const Field fields[] = {
      {"txt_my_count", "<b>3</b>"},         {"txt_ta_count", "<b>4</b>"},
      {"txt_ta_achievement", "<b>3</b>"},   {"txt_my_achievment", "<b>2</b>"},
      {"txt_princess_achievement", "<b>2/2</b>"}, {"txt_percent_princess", "<b>100%</b>"},
      {"txt_warrior_achievement", "<b>0/2</b>"},  {"txt_percent_warrior", "<b>0%</b>"},
      {"txt_grow_achievement", "<b>0/0</b>"},     {"txt_percent_grow", "<b>0%</b>"},
      {"txt_other_achievement", "<b>2/2</b>"},    {"txt_percent_other", "<b>100%</b>"},
  };
  for (const Field& f : fields) EXPECT_EQ(text(compare, f.name), f.shown) << f.name;
  EXPECT_EQ(uitest::find(compare, "mc_grow_percent")->width(), 0) << "no ratio: an empty bar";
  EXPECT_GT(uitest::find(compare, "mc_princess_percent")->width(), 0);
  EXPECT_EQ(shownRows(*dynamic_cast<Group*>(uitest::find(compare, "mc_ta_achievement"))), 3);
  // One of three gives 33 as a whole number, and a total of 0 gives 0 even with a count of 2.
  EXPECT_EQ(QXAchievementCompareSubPanel::percentOf(1, 3), 33);
  EXPECT_EQ(QXAchievementCompareSubPanel::percentOf(2, 0), 0);
}

TEST_F(AchievementScreens, ClosingBelowLevelTwentyAlsoClosesThePlayerInfo) {
  ManorScreenServices services;
  services.account = &account;
  ManorScreenClasses::registerAll(services);
  // The two levels lie on either side of the limit: at 19 closing the achievement window takes the
  // player info with it, at 20 the player info stays open.
  for (const int level : {19, 20}) {
    account.setManorLvl(level);
    HudMenu::openScreen(ComponentType::COMPONENT_PERSION_INFO, "QXPersionInfoComponent");
    settle();
    // Without this check the case of level 19 would also pass if the player info had never opened.
    ASSERT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_PERSION_INFO));
    open(QXAchievementTabPanel::MY_TAB);
    QXCompomentManager::close(ComponentType::COMPONENT_ACHIEVEMENT_SYSTEM);
    settle();
    EXPECT_EQ(QXCompomentManager::hasComponent(ComponentType::COMPONENT_PERSION_INFO), level >= 20) << level;
    // At level 20 the player info is still open here, so everything is closed before the test goes
    // on.
    QXCompomentManager::closeAll();
  }
}

TEST_F(AchievementScreens, ARowsTooltipShowsItsAchievement) {
  push({-1});
  QXAchievementTabPanel& panel = open(QXAchievementTabPanel::MY_TAB);
  Node* first = uitest::find(page(panel), "mc_list_item_0");
  Node* tipButton = uitest::find(*first, "btn_achievement");
  const auto box = tipButton->bounds(nullptr);
  // The middle of the button is converted to stage coordinates, since the pointer is moved on the
  // stage and not inside the row.
  const auto p = tipButton->localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
  stage->pointerMove(p.x, p.y);
  settle();
  // The cast gives null both when no tip is shown and when the child is not a text box, and the
  // ASSERT below covers both.
  auto* name = dynamic_cast<runtime::display::TextBox*>(QXToolTip::getCurrentSubChild("txt_0"));
  ASSERT_NE(name, nullptr) << "no tip over the row";
  EXPECT_EQ(name->text(), "初出茅庐");
  auto* sort = dynamic_cast<runtime::display::TextBox*>(QXToolTip::getCurrentSubChild("txt_2"));
  ASSERT_NE(sort, nullptr);
  // This text is found through the achievement source that the fixture puts into the UI context;
  // the row is number 1, a warrior achievement.
  EXPECT_EQ(sort->text(), "勇士") << "the row's category from the manager";
  // A point near the stage's corner lies off the button, so the tip has to go away.
  stage->pointerMove(1, 1);
  settle();
  EXPECT_EQ(QXToolTip::currentTip(), nullptr) << "leaving the control hides it";
}

}  // namespace
