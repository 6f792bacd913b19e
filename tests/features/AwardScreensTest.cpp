/*
 * Drives three award screens over their skins with the network replaced by a recorder. A test sets
 * fields on the shared account, opens a screen through the HUD's route, clicks named clips and
 * checks the requests collected in sent. It then plays a server answer into the function bus and
 * checks the account, the notices in heard and whether the screen is still open. Account fields
 * are set before open(), since the frames checked right after it reflect them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/account/QXMainScene.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/screens/AwardScreenClasses.h"
#include "features/rewards/screens/QXOnlineAwardComponent.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "templates/QXGiftTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Node;

// The online award, the first-recharge gift and the pending-award dialog over their shipped skins.
class AwardScreens : public MainSceneFixture {
 protected:
  AwardScreens() {
    table(QXTemplateDataManager::instance()->giftLoader, "gift_info.txt");
    // Stands in for the network: a click leaves its id and body in sent, and nothing answers until
    // a test calls reply().
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    for (const char* skin : {"OperatePanel", "firstRechargeGift", "TaskNPCDialog"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    // Each row ties a skin name to the zip just written for it, so a skin added to the loop above
    // needs a row here too.
    setPreloadRows("OperatePanel\tOperatePanel.zip\t1\t2\nfirstRechargeGift\tfirstRechargeGift.zip\t1\t2\n"
                   "TaskNPCDialog\tTaskNPCDialog.zip\t1\t2\n");
    AwardScreenClasses::registerAll([this] { return &account; });
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    // The address of the key's text is the second half of the id, which gives the three listeners
    // separate identities under one owner. The destructor rebuilds the same pairs to remove them.
    for (const auto key : {QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXGlobaldef::CHANGE_NEXT_AWARD_TIME,
                           QXGlobaldef::UPDATE_RECEIVE_BTN})
      QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key.data()},
                                                     [this, key](const QXFunctionArgs&) { heard.emplace_back(key); });
  }
  // The function manager is a singleton that outlives the fixture while the listeners capture
  // this; left registered, they would write into a destroyed heard.
  ~AwardScreens() override {
    for (const auto key : {QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXGlobaldef::CHANGE_NEXT_AWARD_TIME,
                           QXGlobaldef::UPDATE_RECEIVE_BTN})
      QXFunctionManager::instance().removeFunction(key, QXFunctionId{this, key.data()});
  }
  // The returned pointer does not own the screen, so tests look it up by id again after a reply
  // that closes it.
  QXComponent* open(std::string_view id, std::string_view cls) {
    HudMenu::openScreen(id, cls);
    settle();
    return QXCompomentManager::getComponentById(id).get();
  }
  // Takes the body by value so that result can be added to it. The numeric id becomes the decimal
  // text under which the bus finds the handler.
  void reply(std::int32_t id, Value body) {
    body.set("result", Value(888));
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  static std::string frameOf(Node& root, std::string_view name) {
    auto* clip = dynamic_cast<Clip*>(uitest::find(root, name));
    return clip ? std::string(clip->currentLabel()) : "<none>";
  }
  void pass(int ms) { loop.advance(ms); }
  std::vector<std::int32_t> sentIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, body] : sent) ids.push_back(id);
    return ids;
  }

  std::vector<std::pair<std::int32_t, Value>> sent;
  // Holds views, not copies, so it relies on the key constants outliving the test.
  std::vector<std::string_view> heard;
};

TEST_F(AwardScreens, TheOnlineAwardIsClaimedOnlyOnceItsCountDownHasEndedAndTheReplyRestartsTheIcon) {
  account.currentOnlineId = 2;
  account.onlineAward = Value::byteArray({0x80});
  account.allOnlineAwardGiftIdList = Value::array({Value(1501), Value(1502), Value(1503)});
  account.nextAwardTime = 2;
  auto* s = dynamic_cast<QXOnlineAwardComponent*>(open(ComponentType::COMPONENT_ONLINE_AWARD, "QXOnlineAwardComponent"));
  ASSERT_NE(s, nullptr);
  Node& skin = *s->mainClip();
  Node& bar = *uitest::find(skin, "mc_award_bar");
  EXPECT_EQ(frameOf(bar, "mc_award_0"), "frame_disable");
  // Award ids count from 1 and the clips from 0, so the current id 2 is mc_award_1.
  EXPECT_EQ(frameOf(bar, "mc_award_1"), "frame_current");
  EXPECT_EQ(frameOf(bar, "mc_award_2"), "frame_able");
  EXPECT_EQ(frameOf(skin, "mc_award"), "frame_disabled");
  click(*uitest::find(skin, "btn_award"));
  EXPECT_TRUE(sent.empty()) << "claimed before the count-down's end";
  // The account counts in seconds: 2 s end within these 2400 ms, with 400 ms to spare for the last
  // tick.
  pass(2400);
  ASSERT_TRUE(s->countedDown());
  EXPECT_EQ(frameOf(skin, "mc_award"), "frame_able");
  click(*uitest::find(skin, "btn_award"));
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{QXUpwardProtocol::ONLINE_AWARD});
  EXPECT_EQ(sent[0].second["id"].toInt(), 2);
  // The reply gives the next wait in minutes while the account keeps seconds: 10 becomes 600.
  reply(QXUpwardProtocol::ONLINE_AWARD, Value::object({{"onlineAward", Value::byteArray({0xC0})},
                                                       {"nextOnlineId", Value(3)}, {"nextAwardTime", Value(10)}}));
  EXPECT_EQ(account.currentOnlineId, 3);
  EXPECT_EQ(account.nextAwardTime, 600);
  // Comparing whole vectors fixes the order and also proves that UPDATE_RECEIVE_BTN was not sent.
  EXPECT_EQ(heard, (std::vector<std::string_view>{QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXGlobaldef::CHANGE_NEXT_AWARD_TIME}));
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_ONLINE_AWARD), nullptr);
}

TEST_F(AwardScreens, WithoutACurrentOnlineAwardNothingIsClaimedAtZeroSeconds) {
  account.currentOnlineId = 0;
  // Zero seconds already counts as counted down, so the current id of 0 is what has to hold the
  // claim back.
  account.nextAwardTime = 0;
  auto* s = dynamic_cast<QXOnlineAwardComponent*>(open(ComponentType::COMPONENT_ONLINE_AWARD, "QXOnlineAwardComponent"));
  ASSERT_NE(s, nullptr);
  pass(300);
  EXPECT_TRUE(s->countedDown());
  click(*uitest::find(*s->mainClip(), "btn_award"));
  EXPECT_TRUE(sent.empty());
}

TEST_F(AwardScreens, TheFirstRechargeClaimShowsItsStateAndTheReplyRedrawsTheButtonBeforeTheSync) {
  struct Case {
    std::int32_t state;
    const char* frame;
  };
  for (const Case c : {Case{0, "frame_disabled"}, Case{1, "frame_able"}, Case{2, "frame_disabled"}}) {
    SCOPED_TRACE(c.state);
    account.firstRechargeAwardState = c.state;
    QXComponent* s = open(ComponentType::COMPONENT_FIRSST_RECHARGE_GIFT, "QXFirstRechargeGiftComponent");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(frameOf(*s->mainClip(), "mc_award"), c.frame);
    // Closing and settling between cases makes the next open() build the screen from the new state
    // instead of meeting the one still shown.
    QXCompomentManager::close(ComponentType::COMPONENT_FIRSST_RECHARGE_GIFT);
    settle();
  }
  account.firstRechargeAwardState = 1;
  QXComponent* s = open(ComponentType::COMPONENT_FIRSST_RECHARGE_GIFT, "QXFirstRechargeGiftComponent");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(uitest::find(*uitest::find(*s->mainClip(), "mc_award_list"), "mc_award_0")->visible());
  click(*uitest::find(*s->mainClip(), "btn_award"));
  ASSERT_EQ(sentIds(), std::vector<std::int32_t>{QXUpwardProtocol::RECEIVE_RECHARGE_AWARD});
  EXPECT_EQ(sent[0].second["type"].toInt(), 1);
  // This answer is played under the downward id, unlike the online award's, which is played under
  // the id of its request.
  reply(QXDownwardProtocol::RECEIVE_RECHARGE_AWARD, Value::object({{"firstRechargeAwardState", Value(2)}}));
  EXPECT_EQ(account.firstRechargeAwardState, 2);
  EXPECT_EQ(heard, (std::vector<std::string_view>{QXGlobaldef::UPDATE_RECEIVE_BTN, QXGlobaldef::SYNC_GIFT_AWARD_USERINFO}));
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_FIRSST_RECHARGE_GIFT), nullptr);
}

TEST_F(AwardScreens, ThePendingAwardDialogSendsTheShowThenTheTakeOnceAndLeavesTheFlagToTheReply) {
  account.notApplyAward = true;
  QXComponent* s = open(ComponentType::COMPONENT_AWARD_NOT_APPLY, "QXAwardNotApplyComponent");
  ASSERT_NE(s, nullptr);
  click(*uitest::find(*s->mainClip(), "btn_close"));
  // A second click after the close button must add no request; the exact list below would show a
  // repeated pair.
  click(*uitest::find(*s->mainClip(), "txt_content"));
  settle();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::SHOW_AWARD, QXUpwardProtocol::TO_AWARD}));
  EXPECT_EQ(sent[0].second["fightKey"].toText(), "");
  EXPECT_EQ(sent[0].second["life"].toInt(), 0);
  EXPECT_EQ(sent[0].second["boxArray"].size(), 3u);
  // Cleared by the adventure proxy on the take's success, not here: a refused take leaves it pending.
  EXPECT_TRUE(account.notApplyAward);
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_AWARD_NOT_APPLY), nullptr);
}

}  // namespace
