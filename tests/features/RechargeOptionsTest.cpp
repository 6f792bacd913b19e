// The recharge options over their shipped skin: what each offer's slot
// shows, the double-recharge banner, and the buy button starting the store
// payment of its own offer.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "features/account/hud/HudMenu.h"
#include "features/rewards/screens/AwardScreenClasses.h"
#include "features/rewards/screens/RechargeOptionComponent.h"
#include "launcher/KerroPayManager.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/QXChannelData.h"
#include "launcher/QXEventName.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXRechargeTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Node;
using runtime::display::TextBox;

// A test changes the account or the table first, calls open() and then looks up nodes by name in
// the returned skin. The screens' registration, the UI and the event dispatcher are reached
// through static calls, so the constructor has to run before any screen is opened.
class RechargeOptions : public MainSceneFixture {
 protected:
  RechargeOptions() {
    table(QXTemplateDataManager::instance()->rechargeLoader, "recharge_info.txt");
    writeSkin("RechargeListPanel.zip", testsupport::sourceFile("content/bundles/RechargeListPanel.json"));
    setScreenRows("RechargeListPanel\tRechargeListPanel.zip\t1\t2\n");
    // The getter returns the address of the fixture's own account, so a value written to account
    // before open() is the one the screen gets to read; the banner test depends on this.
    AwardScreenClasses::registerAll([this] { return &account; });
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    QXSession::localUserID() = "10001";
  }
  // The dispatcher outlives the fixture, while the listener from serveAppPay() captures this.
  // Resetting it here, before the members are destroyed, keeps a later event from writing into a
  // dead requests vector.
  ~RechargeOptions() override { QXCenterEventDispatcher::self().reset(); }

  // Throws when the screen is missing, because a reference cannot express absence and the ASSERT
  // macros do not work in a function that returns a value. The reference points into the live
  // screen, so call open() again after closing it.
  Node& open() {
    HudMenu::openScreen(RechargeOptionComponent::SCREEN_ID, "RechargeOptionComponent");
    settle();
    auto screen = QXCompomentManager::getComponentById(RechargeOptionComponent::SCREEN_ID);
    if (!screen || !screen->mainClip()) throw std::runtime_error("the recharge options did not open");
    return *screen->mainClip();
  }
  // Throws on a missing slot, so callers may use the result unchecked. To test that a slot does
  // not exist, call uitest::find directly.
  static Node& option(Node& skin, int slot) {
    Node* node = uitest::find(skin, "mc_option_" + std::to_string(slot));
    if (node == nullptr) throw std::runtime_error("no slot " + std::to_string(slot));
    return *node;
  }
  static std::string textOf(Node& root, std::string_view name) {
    auto* box = dynamic_cast<TextBox*>(uitest::find(root, name));
    return box == nullptr ? "<none>" : box->htmlText();
  }
  static std::string frameOf(Node& root, std::string_view name) {
    auto* clip = dynamic_cast<Clip*>(uitest::find(root, name));
    return clip ? std::string(clip->currentLabel()) : "<none>";
  }
  // Takes each store payment the launcher would be asked for.
  void serveAppPay() {
    // Call this before the clicks, since earlier payments are not recorded. The payload must hold
    // exactly a QXAppPayRequest; with another type any_cast throws.
    QXCenterEventDispatcher::self().addEventListener(QXEventName::APP_PAY, this, [this](const QXAnyDataEvent& e) {
      requests.push_back(std::any_cast<QXAppPayRequest>(e.data));
    });
  }

  KerroPayManager pay;
  // In the order of the clicks, so the index tells which button paid.
  std::vector<QXAppPayRequest> requests;
};

// Slots count from 0 and frames from 1: slot 1 shows frame_2 on both of its frame clips.
TEST_F(RechargeOptions, EachSlotShowsItsOfferTheBadgeOnlyWithABonusAndItsFrames) {
  struct Case {
    int slot;
    const char *gold, *rmb;
    bool badge;
    const char* frame;
  };
  // The shipped table: only the 50-yuan offer has a bonus text; the seventh (2000) is not offered.
  const Case cases[] = {
      {0, "100", "￥10", false, "frame_1"},    {1, "550", "￥50", true, "frame_2"},
      {2, "1100", "￥100", false, "frame_3"},  {3, "2200", "￥200", false, "frame_4"},
      {4, "5600", "￥500", false, "frame_5"},  {5, "11500", "￥1000", false, "frame_6"},
  };
  Node& skin = open();
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    Node& o = option(skin, c.slot);
    EXPECT_TRUE(o.visible());
    EXPECT_TRUE(o.handCursor());
    EXPECT_EQ(textOf(o, "txt_gold"), std::string("<b>") + c.gold + "</b>");
    EXPECT_EQ(textOf(o, "txt_rmb"), std::string("<b>") + c.rmb + "</b>");
    // The badge is looked up for offers without a bonus too: it stays in the slot and is merely
    // invisible, so code that removed it would break this line.
    Node& badge = *uitest::find(o, "mc_send");
    EXPECT_EQ(badge.visible(), c.badge);
    EXPECT_FALSE(badge.mouseEnabled());
    if (c.badge) {
      EXPECT_EQ(textOf(badge, "txt_discount"), "<b>九折</b>");
    }
    EXPECT_EQ(frameOf(o, "mc_gold_char"), c.frame);
    EXPECT_EQ(frameOf(o, "mc_status"), c.frame);
  }
  EXPECT_EQ(uitest::find(skin, "mc_option_6"), nullptr) << "six slots, no more";
}

// Two rows fill slots 0 and 1. The other slots must be hidden yet present, as option() throws for
// a missing node.
TEST_F(RechargeOptions, AShorterTableLeavesTheLastSlotsHidden) {
  // Replaces the constructor's table before the screen opens. The second row ends in a tab, so its
  // description is an empty column and not a missing one.
  QXTemplateDataManager::instance()->rechargeLoader = std::make_shared<QXTextLoader<QXRechargeTemplate>>(
      tables::TableBytes{"id\tmoney\tgold\tadd_gold\tfirst_gold\tdescription\n"
                         "4\t30\t300\t0\t0\t5%\n7\t60\t700\t0\t0\t\n"},
      [] {});
  Node& skin = open();
  EXPECT_TRUE(option(skin, 0).visible());
  EXPECT_TRUE(uitest::find(option(skin, 0), "mc_send")->visible());
  // The frame follows the row's id, 7, and not the slot, which would give frame_2. With the
  // shipped table both readings agree.
  EXPECT_EQ(frameOf(option(skin, 1), "mc_status"), "frame_7");
  EXPECT_FALSE(uitest::find(option(skin, 1), "mc_send")->visible()) << "an empty bonus text hides the badge";
  for (int slot = 2; slot < RechargeOptionComponent::SLOTS; ++slot) EXPECT_FALSE(option(skin, slot).visible()) << slot;
}

// The limit is 100 recharged gold: 99 still shows the banner, 100 does not.
TEST_F(RechargeOptions, TheDoubleRechargeBannerPlaysOnlyForAPlayerWhoIsNotVip) {
  struct Case {
    std::int32_t recharged;
    bool shown;
  };
  for (const Case c : {Case{0, true}, Case{99, true}, Case{100, false}, Case{1500, false}}) {
    SCOPED_TRACE("recharged " + std::to_string(c.recharged));
    account.currentRechargeGold = c.recharged;
    // Closing first makes open() build a new screen from the changed amount; in the first round
    // there is nothing to close.
    QXCompomentManager::close(RechargeOptionComponent::SCREEN_ID);
    settle();
    auto* banner = dynamic_cast<Clip*>(uitest::find(open(), "mc_double_recharge"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->visible(), c.shown);
    // A hidden banner must also stand still, so both values follow the same condition.
    EXPECT_EQ(banner->isPlaying(), c.shown);
  }
}

TEST_F(RechargeOptions, ABuyButtonPaysItsOwnOfferAndTheScreenStaysOpen) {
  serveAppPay();
  Node& skin = open();
  click(*uitest::find(option(skin, 1), "btn_buy"));
  click(*uitest::find(option(skin, 5), "btn_buy"));
  // A click on the badge or the gold picture is not a purchase.
  click(*uitest::find(option(skin, 1), "mc_send"));
  click(*uitest::find(option(skin, 0), "mc_gold_char"));
  // Four clicks but two payments. This must be an ASSERT, since the lines below index into the
  // vector.
  ASSERT_EQ(requests.size(), 2U);
  EXPECT_EQ(requests[0].productPrice, 50);
  // Compares the part from the last comma on: slot 1 ends in ",2" and slot 5 in ",6", one more
  // than the slot.
  EXPECT_EQ(requests[0].payDescription.substr(requests[0].payDescription.rfind(',')), ",2");
  EXPECT_EQ(requests[1].productPrice, 1000);
  EXPECT_EQ(requests[1].payDescription.substr(requests[1].payDescription.rfind(',')), ",6");
  EXPECT_NE(QXCompomentManager::getComponentById(RechargeOptionComponent::SCREEN_ID), nullptr);
}

}  // namespace
