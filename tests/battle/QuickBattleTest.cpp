/*
 * Checks the quick battle from the typed number of fights to the reward in the account. The number
 * is held to what the energy allows and sent to the server; the answer is kept by the screen while
 * the win animation runs, then handed to the reward screen, which updates the account. The tests
 * share the component manager, which tells which screen is open, and the fixture's lists of sent
 * messages and applied rewards. A newly opened screen needs its frames run and its loading settled
 * before its texts can be read.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/module/QXBattleWinRewardComponent.h"
#include "battle/module/QXQuickBattleComponent.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "tests/battle/BattlePanelFixture.h"
#include "ui/QXFadeMsgTip.h"

namespace {

using runtime::amf::Value;
using Q = QXQuickBattleComponent;

TEST(QuickBattleRules, LimitClampAndCount) {
  struct Limit {
    std::int32_t energy, limit;
  };
  // One fight costs 10 energy and the rest is dropped, so 9 gives 0, 25 gives 2 and 109 gives 10.
  for (const Limit c : {Limit{25, 2}, Limit{9, 0}, Limit{10, 1}, Limit{0, 0}, Limit{100, 10}, Limit{109, 10}})
    EXPECT_EQ(Q::limitOf(c.energy), c.limit) << c.energy;
  struct Clamp {
    const char* typed;
    std::int32_t limit;
    const char* shown;
  };
  // The text is replaced only when its number is above the limit. An empty field stays empty and
  // "007" keeps its zeros under a limit of 9, while "1" under a limit of 0 becomes "0". The 14
  // digits do not fit an int and must still compare as too large.
  for (const Clamp c : {Clamp{"5", 2, "2"}, Clamp{"2", 2, "2"}, Clamp{"1", 2, "1"}, Clamp{"", 2, ""}, Clamp{"0", 2, "0"},
                        Clamp{"1", 0, "0"}, Clamp{"007", 9, "007"}, Clamp{"99999999999999", 5, "5"}})
    EXPECT_EQ(Q::clampedText(c.typed, c.limit), c.shown) << c.typed << " / " << c.limit;
  struct Count {
    const char* typed;
    std::int32_t count;
  };
  // An empty field counts as 0, leading zeros are ignored, and a number too large for an int stops
  // at INT_MAX instead of wrapping.
  for (const Count c : {Count{"", 0}, Count{"0", 0}, Count{"007", 7}, Count{"12", 12}, Count{"99999999999999", INT_MAX}})
    EXPECT_EQ(Q::countOf(c.typed), c.count) << c.typed;
}

class QuickBattle : public paneltest::BattlePanelFixture {
 protected:
  std::shared_ptr<Q> open(std::int32_t energy) {
    // The energy has to be in the account before the screen opens, as the limit it shows comes
    // from there. The 7 passed on opening is sent back later as the tollgateId.
    account->energyNow = energy;
    return openScreen<Q>(ComponentType::COMPONENT_QUICK_BATTLE, Value::array({Value(7)}));
  }
  static Value answer() {
    // The add values are gains, which the reward screen shows, while silver, exp and energy are
    // new totals for the account: 1200 silver is displayed but 6200 is applied. An item is written
    // as id and amount, so "3001,2" appears as ×2.
    return Value::object({{"result", Value(888)},       {"addSilver", Value(1200)},   {"addExp", Value(90)},
                          {"fragmengCount", Value(3)},   {"addGiftGold", Value(20)},   {"LevelUp", Value(true)},
                          {"itemInfoList", Value::array({Value("3001,2"), Value("3002,1")})},
                          {"manor_lv", Value(13)},       {"silver", Value(6200)},      {"exp", Value(130)},
                          {"energy", Value(36)},         {"equipmentFragment", Value(13)},
                          {"notApplyAward", Value(false)}});
  }
};

TEST_F(QuickBattle, TheSkinShowsTheLimitAndTheInputStartsAtOneSelected) {
  struct Case {
    std::int32_t energy;
    const char* total;
    const char* look;
  };
  for (const Case c : {Case{25, "2", "frame_normal"}, Case{9, "0", "frame_disabled"}}) {
    auto screen = open(c.energy);
    ASSERT_TRUE(screen->isLoadComplete());
    EXPECT_EQ(textOf(*screen, "txt_total_num")->text(), c.total);
    EXPECT_FALSE(textOf(*screen, "txt_total_num")->mouseEnabled());
    auto* look = dynamic_cast<runtime::display::Clip*>(uitest::find(*screen, "mc_quick_battle"));
    EXPECT_EQ(look->currentFrameLabel(), c.look);
    runtime::display::TextBox* input = screen->txtBattleNum();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(), "1");  // untouched by the limit until it changes
    EXPECT_TRUE(input->allSelected());
    EXPECT_FALSE(uitest::find(*screen, "mc_win")->visible());
    // Closed inside the loop so that the next case opens a fresh screen with its own energy.
    QXCompomentManager::close(ComponentType::COMPONENT_QUICK_BATTLE);
  }
}

TEST_F(QuickBattle, TypingAboveTheLimitShowsTheLimitAndTheCountIsSent) {
  auto screen = open(25);
  stage->textInput("5");  // replaces the selected "1"
  EXPECT_EQ(screen->txtBattleNum()->text(), "2");
  stage->textInput("a");  // digits only
  EXPECT_EQ(screen->txtBattleNum()->text(), "2");
  // The clamped text is what gets sent: 5 was typed, 25 energy allows 2, and the message carries
  // 2.
  clickNamed(*screen, "btn_quick_battle");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::IMMEDIATELY_PASS);
  EXPECT_EQ(sent[0].second["count"].toInt(), 2);
  EXPECT_EQ(sent[0].second["tollgateId"].toInt(), 7);
  click(*screen->txtBattleNum());  // the field takes the focus back, its text selected
  // The click selected the whole text, so one backspace empties the field, and the empty field is
  // then sent as a count of 0.
  stage->keyDown(runtime::display::kKeyBackspace);
  EXPECT_EQ(screen->txtBattleNum()->text(), "");
  clickNamed(*screen, "btn_quick_battle");  // no answer yet: the player may send again
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].second["count"].toInt(), 0);
}

TEST_F(QuickBattle, TheAnswerWaitsForTheWinAnimationThenTheRewardUpdatesTheAccountOnce) {
  auto screen = open(25);
  // The counters start before the answer arrives, so the single event expected from each covers
  // everything that the answer and the reward trigger.
  const auto expBar = count(QXGlobaldef::UPDATE_EXP_BAR_INFO);
  const auto energy = count(QXGlobaldef::BUY_ENERGY_RESPONSE);
  QXFunctionManager::instance().executeFunction("20174", answer());
  // The screen holds the answer for as long as the animation runs and lets go of it once the
  // reward has taken over.
  EXPECT_FALSE(screen->obj().isNull());
  auto* win = dynamic_cast<runtime::display::Clip*>(uitest::find(*screen, "mc_win"));
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->visible());
  QXFunctionManager::instance().executeFunction("20174", answer());  // a second answer is not shown twice
  // A clip starts on its first frame, so it takes totalFrames - 1 steps to reach the last. Two
  // fewer than the total stops one step short, where the screen must still be open; the next
  // single step closes it and brings the reward.
  frames(win->totalFrames() - 2);
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_BATTLE));
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_REWARD));
  frames(1);
  settle();
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_BATTLE));
  EXPECT_FALSE(win->visible());
  EXPECT_TRUE(screen->obj().isNull());
  auto reward = std::dynamic_pointer_cast<QXBattleWinRewardComponent>(
      QXCompomentManager::getComponentById(ComponentType::COMPONENT_QUICK_REWARD));
  ASSERT_NE(reward, nullptr);
  frames(2);
  settle();
  ASSERT_TRUE(reward->isLoadComplete());
  EXPECT_EQ(textOf(*reward, "txt_total_silver")->text(), "1200");
  EXPECT_EQ(textOf(*reward, "txt_exp")->text(), "90");
  EXPECT_EQ(textOf(*reward, "txt_piece")->text(), "3");
  // The gift gold takes the first slot and the items follow in their order, which leaves the
  // fourth slot empty.
  EXPECT_EQ(textOf(*reward, "txt_award_0")->text(), "×20");
  EXPECT_EQ(textOf(*reward, "txt_award_1")->text(), "×2");
  EXPECT_EQ(textOf(*reward, "txt_award_2")->text(), "×1");
  EXPECT_EQ(textOf(*reward, "txt_award_3")->text(), "");
  // The account is updated when the reward screen has loaded, before the player confirms. The same
  // size is checked again after the click to show that confirming does not apply it twice.
  ASSERT_EQ(account->applied.size(), 1u);
  EXPECT_EQ(account->applied[0].manorLvl, 13);
  EXPECT_EQ(account->applied[0].silver, 6200);
  EXPECT_EQ(account->applied[0].energy, 36);
  EXPECT_EQ(account->applied[0].equipmentFragment, 13);
  EXPECT_TRUE(QXSession::isManorLvlUp());
  EXPECT_EQ(*expBar, 1);
  EXPECT_EQ(*energy, 1);
  // The notices are a shared list that may already hold entries, so only the difference is
  // compared.
  const std::size_t notices = QXFadeMsgTip::infos().size();
  clickNamed(*reward, "txt_total_silver");  // no other control reacts
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_REWARD));
  clickNamed(*reward, "btn_confirm");
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_REWARD));
  EXPECT_EQ(QXFadeMsgTip::infos().size(), notices + 1);
  EXPECT_EQ(account->applied.size(), 1u);
}

TEST_F(QuickBattle, RewardSlotsFillFromZeroAndSilverZeroGivesNoNotice) {
  struct Case {
    std::int32_t gold;
    const char* slot0;
    const char* slot1;
    const char* slot2;
  };
  // Gold of 0 takes no slot, so the items move up by one; with 50 they start at the second slot.
  for (const Case c : {Case{0, "×2", "×1", ""}, Case{50, "×50", "×2", "×1"}}) {
    Value reply = answer();
    reply.set("addGiftGold", Value(c.gold));
    reply.set("addSilver", Value(0));
    auto reward = openScreen<QXBattleWinRewardComponent>(ComponentType::COMPONENT_QUICK_REWARD, Value::array({reply}));
    EXPECT_EQ(textOf(*reward, "txt_award_0")->text(), c.slot0);
    EXPECT_EQ(textOf(*reward, "txt_award_1")->text(), c.slot1);
    EXPECT_EQ(textOf(*reward, "txt_award_2")->text(), c.slot2);
    const std::size_t notices = QXFadeMsgTip::infos().size();
    clickNamed(*reward, "btn_confirm");
    EXPECT_EQ(QXFadeMsgTip::infos().size(), notices);
    EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_REWARD));
  }
}

TEST_F(QuickBattle, ClosingDuringTheWinAnimationStillShowsTheReward) {
  auto screen = open(25);
  QXFunctionManager::instance().executeFunction("20174", answer());
  // The animation covers the screen's buttons; a screen switch closes it all the same.
  QXCompomentManager::close(ComponentType::COMPONENT_QUICK_BATTLE);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_BATTLE));
  ASSERT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_REWARD));
  frames(2);
  settle();
  EXPECT_EQ(account->applied.size(), 1u);
}

TEST_F(QuickBattle, ARewardSkinThatCannotLoadStillBringsTheAccountUpToDate) {
  // The row names an archive that does not exist and has to be in place before the screen opens.
  // The reward screen then disappears without being shown, yet its values reach the account.
  setPreloadRows("BattleWinReward\tmissing.zip\t1\t2\n");
  openScreen<QXBattleWinRewardComponent>(ComponentType::COMPONENT_QUICK_REWARD, Value::array({answer()}));
  settle();
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_QUICK_REWARD));
  ASSERT_EQ(account->applied.size(), 1u);
  EXPECT_EQ(account->applied[0].silver, 6200);
}

TEST_F(QuickBattle, ScreenshotsOfTheScreenAndItsReward) {
  // 56 energy allows 5 fights, so the typed 3 is not changed.
  auto screen = open(56);
  stage->textInput("3");
  writeScreenshot("quick_battle.png");
  openScreen<QXBattleWinRewardComponent>(ComponentType::COMPONENT_QUICK_REWARD, Value::array({answer()}));
  QXCompomentManager::close(ComponentType::COMPONENT_QUICK_BATTLE);
  writeScreenshot("quick_battle_reward.png");
}

}  // namespace
