/*
 * Checks the VIP screen in two layers: first the pure calculation of progress towards the next
 * level, then the screen itself over its shipped skin. The fixture registers the award screens
 * with access to the test account and opens the VIP screen the way the HUD does. The tests set
 * level, recharge total and session flags before opening, then read texts, frames and widths from
 * the skin and click through pages and buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "features/rewards/screens/AwardScreenClasses.h"
#include "features/rewards/screens/QXVIPSystemComponent.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Node;
using runtime::display::TextBox;

// The index is the level and the value is the recharge total needed to reach it, so the eleven
// entries run from level 0 to level 10.
const std::vector<std::int32_t> kNeeds = {0, 100, 500, 1000, 2000, 5000, 10000, 30000, 50000, 100000, 200000};

TEST(VipProgress, TheNextLevelWhatIsLeftAndTheBarFollowTheLevelAndTheRechargeTotal) {
  struct Case {
    std::int32_t level, recharged;
    std::int32_t next, left;
    const char* text;
    double fill;
  };
  // The target is the entry after the current level, held at the last one. Level 3 with 1500 aims
  // at level 4, which needs 2000: 500 are left and the bar stands at 1500 / 2000 = 0.75. Past the
  // target, what is left stops at 0 and the bar at 1, but the text keeps the real total, as in
  // 700/500.
  const Case cases[] = {
      {0, 40, 1, 60, "40/100", 0.4},        {3, 1500, 4, 500, "1500/2000", 0.75},
      {10, 200000, 10, 0, "200000/200000", 1}, {10, 250000, 10, 0, "250000/200000", 1},
      {1, 700, 2, 0, "700/500", 1},         {0, 0, 1, 100, "0/100", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("VIP" + std::to_string(c.level) + " with " + std::to_string(c.recharged));
    const auto p = QXVIPSystemComponent::progressOf(c.level, c.recharged, kNeeds);
    EXPECT_EQ(p.next, c.next);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.percentText, c.text);
    EXPECT_DOUBLE_EQ(p.fill, c.fill);
  }
}

class VipScreen : public MainSceneFixture {
 protected:
  VipScreen() {
    writeSkin("VIPSystemPanel.zip", testsupport::sourceFile("content/bundles/VIPSystemPanel.json"));
    writeSkin("ContinuLoginReward.zip", testsupport::sourceFile("content/bundles/ContinuLoginReward.json"));
    setPreloadRows("VIPSystemPanel\tVIPSystemPanel.zip\t1\t2\nContinuLoginReward\tContinuLoginReward.zip\t1\t2\n");
    // The screens get a function that returns the account, not the account itself, so they ask for
    // it when they need it.
    AwardScreenClasses::registerAll([this] { return &account; });
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
  }
  // Gives null both when no screen opened and when the component is of another class, so the tests
  // assert on the result before touching the skin.
  QXVIPSystemComponent* open() {
    HudMenu::openScreen(ComponentType::COMPONENT_VIP_SYSTEM, "QXVIPSystemComponent");
    settle();
    return dynamic_cast<QXVIPSystemComponent*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_VIP_SYSTEM).get());
  }
  // Prefers the HTML text and falls back to the plain one when that is empty. A missing box yields
  // a marker text, so a comparison fails with a readable message instead of a crash.
  static std::string textOf(Node& root, std::string_view name) {
    auto* box = dynamic_cast<TextBox*>(uitest::find(root, name));
    return box == nullptr ? "<none>" : box->htmlText().empty() ? box->text() : box->htmlText();
  }
  static std::string frameOf(Node& root, std::string_view name) {
    auto* clip = dynamic_cast<Clip*>(uitest::find(root, name));
    return clip ? std::string(clip->currentLabel()) : "<none>";
  }
  QXContinueLoginAwardManager manager;
};

TEST_F(VipScreen, ShowsTheLevelTheNeedThePagesOfPrivilegesAndTheLoginAwardClip) {
  // Level 1 with 150 aims at the 500 of level 2, which leaves 350 and fills 150 / 500 = 0.3 of the
  // bar.
  account.setGameVipLevel(1);
  account.currentRechargeGold = 150;
  // The flag is shared session state, set through the returned reference. It has to be set before
  // the screen opens, because the clip's first frame depends on it.
  QXSession::isSuccessiveAward() = false;  // a login award is due
  QXVIPSystemComponent* s = open();
  ASSERT_NE(s, nullptr);
  Node& skin = *s->mainClip();
  EXPECT_EQ(frameOf(skin, "mc_vip_level"), "frame_vip_1");
  EXPECT_EQ(textOf(skin, "txt_need_recharge"), "350");
  EXPECT_EQ(textOf(skin, "txt_next_vip_level"), "VIP2");
  Node& percent = *uitest::find(skin, "mc_percent");
  // Searching for a part of the text keeps the check independent of any markup around the numbers.
  EXPECT_NE(textOf(percent, "txt_percent").find("150/500"), std::string::npos);
  EXPECT_NEAR(uitest::find(percent, "mc_loader_progress")->width(), 0.3 * percent.width(), 0.5);
  EXPECT_EQ(frameOf(skin, "mc_login_award"), "frame_finish");

  // Page 1: the introduction; page 2: level 1's lines in green (reached); page 3: level 2's in brown.
  Node& list = *uitest::find(skin, "mc_vip_list");
  EXPECT_TRUE(uitest::find(skin, "mc_introduce")->visible());
  EXPECT_FALSE(uitest::find(list, "mc_list")->visible());
  click(*uitest::find(list, "btn_nextPage"));
  // Page n shows the privileges of level n - 1, so page 2 is for VIP1 and page 3 for VIP2. The
  // introduction takes the place of the list on page 1.
  EXPECT_EQ(s->pages()->getCurrentPage(), 2);
  EXPECT_FALSE(uitest::find(skin, "mc_introduce")->visible());
  EXPECT_TRUE(uitest::find(list, "mc_list")->visible());
  EXPECT_EQ(textOf(skin, "txt_next_vip_info"), "VIP1");
  EXPECT_NE(textOf(list, "txt_vip_info_0").find(std::string(QXVIPSystemComponent::REACHED_COLOUR)), std::string::npos);
  click(*uitest::find(list, "btn_nextPage"));
  EXPECT_EQ(textOf(skin, "txt_next_vip_info"), "VIP2");
  EXPECT_NE(textOf(list, "txt_vip_info_0").find(std::string(QXVIPSystemComponent::AHEAD_COLOUR)), std::string::npos);
  // Two steps lead back from page 3 to page 1, where the introduction must show again and the
  // level text falls to VIP0.
  click(*uitest::find(list, "btn_previousPage"));
  click(*uitest::find(list, "btn_previousPage"));
  EXPECT_EQ(textOf(skin, "txt_next_vip_info"), "VIP0");
  EXPECT_TRUE(uitest::find(skin, "mc_introduce")->visible());

  // The login-award clip follows the awards' state.
  QXSession::isSuccessiveAward() = true;
  // All four flags are set before the event is raised, since the open screen picks its frame anew
  // when the event arrives. The frame names read the other way round from what one may expect:
  // finish stands for an award still due, normal for none left.
  QXSession::isVipDailyAward() = true;
  QXSession::isAmbritDailyAward() = true;
  QXSession::isMalowayDailyAward() = true;
  QXFunctionManager::instance().executeFunction("loginRewardReceived");
  EXPECT_EQ(frameOf(skin, "mc_login_award"), "frame_normal");
  // A click on it opens the seven-day screen even with every award taken (mode 2).
  click(*uitest::find(skin, "mc_login_award"));
  settle();
  EXPECT_NE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_LOGIN_AWARD), nullptr);
}

TEST_F(VipScreen, AtTheTopLevelTheBarIsFullAndTheRechargeButtonIsRefused) {
  account.setGameVipLevel(10);
  account.currentRechargeGold = 200000;
  QXVIPSystemComponent* s = open();
  ASSERT_NE(s, nullptr);
  Node& skin = *s->mainClip();
  // There is no level 11, so the screen names the current level as the next one and asks for 0
  // more.
  EXPECT_EQ(textOf(skin, "txt_next_vip_level"), "VIP10");
  EXPECT_EQ(textOf(skin, "txt_need_recharge"), "0");
  Node& percent = *uitest::find(skin, "mc_percent");
  EXPECT_NE(textOf(percent, "txt_percent").find("200000/200000"), std::string::npos);
  EXPECT_DOUBLE_EQ(uitest::find(percent, "mc_loader_progress")->width(), percent.width());
  click(*uitest::find(skin, "btn_recharge"));
  settle();
  // The click must leave no recharge component behind, which is how the refusal is seen from
  // outside.
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_RECHARGE), nullptr);
}

}  // namespace
