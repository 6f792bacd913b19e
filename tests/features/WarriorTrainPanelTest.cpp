/*
 * Checks the training page in two layers. The plain tests call the panel's static rules with
 * tables of cases: slot counts, the text and state of the train button, and the gain shown. The
 * page tests then open the panel over a logged-in roster, click its buttons, look at the collected
 * requests and feed answers back, so that counts, times and prices are seen to follow the account
 * and the warriors' count-downs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/warriors/screens/QXWarriorTrainSubPanel.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "tests/features/WarriorScreenFixture.h"

namespace {

using namespace warriorscreentest;
using TrainPanel = QXWarriorTrainSubPanel;
using Button = TrainPanel::TrainButton;

TEST(WarriorTrainRules, TrainingSlotsByVipLevelWithTheVipSevenExtra) {
  // Indexed by VIP level. The two tables differ at level 7 alone, 7 against 8, because from level
  // 8 on the eighth slot is there without the extra.
  const int withoutExtra[] = {4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8};
  const int withExtra[] = {4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8};
  for (int vip = 0; vip <= 10; ++vip) {
    EXPECT_EQ(TrainPanel::getTrainSoltCount(vip, 0), withoutExtra[vip]) << vip;
    EXPECT_EQ(TrainPanel::getTrainSoltCount(vip, 1), withExtra[vip]) << vip;
  }
  // Falls back to the count of level 0, and the extra slot is not added to it either.
  EXPECT_EQ(TrainPanel::getTrainSoltCount(11, 1), 4) << "a level beyond the table";
  struct Case {
    int slots, vip;
    std::string_view message;
  };
  // The message names the level that brings the next slot: five slots at VIP 1 wait for VIP 3, the
  // first level with six. An empty message, seven slots at VIP 7, means that the extra slot can be
  // bought.
  const Case cases[] = {{4, 0, "needVip1"}, {5, 1, "needVip3"}, {6, 3, "needVip5"}, {7, 6, "needVip7"},
                        {7, 7, ""},         {8, 7, "maxOpenLimit"}, {8, 10, "maxOpenLimit"}};
  for (const auto& c : cases)
    EXPECT_EQ(TrainPanel::addSlotMessage(c.slots, c.vip), c.message) << c.slots << " " << c.vip;
}

TEST(WarriorTrainRules, TheTrainButtonFollowsTheFirstRuleThatApplies) {
  // type, silver, silver price, manor level, level, exp, need, training, slots
  struct Case {
    TrainPanel::TrainState state;
    Button button;
  };
  // The edges matter: training 4 of 4 and 5 of 4 both refuse while 3 of 4 allows, and at the manor
  // level an experience of 769 against a need of 770 counts as full.
  const Case cases[] = {
      {{2, 100, 300, 12, 5, 0, 330, 0, 4}, {false, "yourSilverIsNotEnough"}},
      {{4, 100, 300, 12, 5, 0, 330, 0, 4}, {true, "train24hour"}},  // silver does not matter for gold
      {{2, 900, 300, 12, 13, 0, 830, 0, 4}, {false, "warriorMaxLvl"}},
      {{2, 900, 300, 12, 12, 769, 770, 0, 4}, {false, "warriorMaxLvl"}},
      {{2, 900, 300, 12, 12, 0, 0, 0, 4}, {false, "warriorMaxLvl"}},  // no level row: nothing to gain
      {{2, 900, 300, 12, 5, 0, 330, 4, 4}, {false, "trainingMaxNum"}},
      {{2, 900, 300, 12, 5, 0, 330, 5, 4}, {false, "trainingMaxNum"}},
      {{2, 900, 300, 12, 5, 0, 330, 3, 4}, {true, "train8hour"}},
      {{5, 900, 300, 12, 5, 0, 330, 0, 4}, {true, ""}},
      {{2, 900, 300, 12, 12, 100, 770, 0, 4}, {false, ""}},  // at the manor level with experience to spare
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrainPanel::trainButton(c.state), c.button)
        << c.state.type << " lv " << c.state.level << " exp " << c.state.exp;
}

TEST(WarriorTrainRules, TheGainStopsOneShortOfTheNextLevelAtTheManorLevel) {
  struct Case {
    int gain, level, manor, exp, need, shown;
  };
  // The cap applies at the manor level and leaves the warrior one point short: 770 - 1 - 600 =
  // 169, so 360 becomes 169 and 100 stays. At 769 that room is 0 and the formula's value is shown
  // uncapped.
  const Case cases[] = {
      {360, 11, 12, 600, 710, 360},  // below the manor level: as the formula gives
      {360, 12, 12, 600, 770, 169},  // capped at need - 1 - exp
      {100, 12, 12, 600, 770, 100},  // within the level
      {360, 12, 12, 769, 770, 360},  // already need - 1: uncapped
      {360, 12, 12, 0, 0, 0},        // no level row (need 0): nothing, never a negative gain
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrainPanel::shownGain(c.gain, c.level, c.manor, c.exp, c.need), c.shown) << c.level << " " << c.exp;
}

class TrainPage : public WarriorScreen {
 protected:
  TrainPage() {
    // Enough silver for the silver training, so the tests do not meet the refusal for lack of
    // silver.
    account.setSilver(5000);
    pushTasks(0, "ing", 24040);
  }
  TrainPanel* open() { return openPage<TrainPanel>(1); }
  Node& named(TrainPanel& page, std::string_view name) {
    Node* node = uitest::find(*page.mainClip(), name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  // A node that is not a Button counts as disabled.
  bool enabled(TrainPanel& page, std::string_view name) {
    auto* button = dynamic_cast<runtime::display::Button*>(&named(page, name));
    return button != nullptr && button->enabled();
  }
  // An answer to a training request. The levels gained are reckoned from level 3, so lvl 4 sends
  // addLvl 1.
  Value trained(int id, int lvl, int exp, int seconds) {
    return Value::object({{"userWarriorId", id}, {"addExp", 360}, {"addLvl", lvl - 3}, {"exp", exp}, {"lvl", lvl},
                          {"gold", 500}, {"silver", 4840}, {"trainingCountDown", seconds}});
  }
};

TEST_F(TrainPage, TrainsTheShownWarriorAndClearsItsCountDownForGold) {
  login();
  ASSERT_NE(openRoster(), nullptr);
  auto screen = QXCompomentManager::getComponentById(ComponentType::COMPONENT_WARRIOR);
  // Reaches the page through the roster and its tab button, where the other page tests call
  // open().
  click(*uitest::find(*screen->mainClip(), "btn_menu1"));
  settle();
  settle();
  // A screen that is no tab panel makes the reference cast throw; a different page makes the
  // pointer null, which the next line reports.
  TrainPanel* page = dynamic_cast<TrainPanel*>(dynamic_cast<QXTabPanel&>(*screen).currentSubPanel().get());
  ASSERT_NE(page, nullptr) << "the tab's button shows the training page";
  EXPECT_EQ(page->selectedType(), TrainPanel::SILVER_TRAIN) << "manor level 12 opens on silver";
  EXPECT_TRUE(named(*page, "mc_silver_tips").visible());
  EXPECT_FALSE(named(*page, "mc_gold_tips").visible());
  ASSERT_NE(page->curWarriorInfo(), nullptr);
  EXPECT_EQ(page->curWarriorInfo()->userWarriorID(), 501);
  EXPECT_EQ(text(*page->mainClip(), "txt_train_count"), "0/4");
  // 30 x 12 manor levels = 360.
  EXPECT_EQ(text(*page->mainClip(), "txt_train_exp"), "360") << "30 a manor level for silver";
  EXPECT_TRUE(enabled(*page, "btn_norm_train"));
  EXPECT_FALSE(enabled(*page, "btn_accelerate"));
  EXPECT_EQ(text(*page->mainClip(), "txt_cool_time"), "00:00:00");

  click(named(*page, "btn_norm_train"));
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::WARRIOR_TRAIN})) << "silver trains at once";
  EXPECT_EQ(sent[0].second["userWarriorId"].toInt(), 501);
  EXPECT_EQ(sent[0].second["trainType"].toInt(), 2);

  // 28800 seconds are eight hours, which also sets the price below: 8 x 5 = 40 gold.
  answer(QXDownwardProtocol::WARRIOR_TRAIN, trained(501, 4, 130, 28800));
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_lvl"), "Lv4");
  EXPECT_EQ(text(*page->mainClip(), "txt_train_count"), "1/4");
  EXPECT_EQ(text(*page->mainClip(), "txt_cool_time"), "08:00:00");
  EXPECT_FALSE(enabled(*page, "btn_norm_train"));
  EXPECT_TRUE(enabled(*page, "btn_accelerate"));
  EXPECT_EQ(text(*page->mainClip(), "txt_acce_cost"), "40") << "8 started hours at 5 gold";
  EXPECT_TRUE(named(*page, "mc_watermark").visible()) << "the first item marks its warrior as training";

  click(named(*page, "btn_accelerate"));
  answerYes();
  ASSERT_EQ(sentIds().back(), QXUpwardProtocol::WARRIOR_TRAIN_CLEAR);
  EXPECT_EQ(sent.back().second["userWarriorId"].toInt(), 501);
  // The balance is the 500 from the training answer less the 40 paid.
  answer(QXDownwardProtocol::WARRIOR_TRAIN_CLEAR,
         Value::object({{"userWarriorId", 501}, {"gold", 460}, {"speedTrainingCount", 1}, {"lastSpeedTrainingTime", 5}}));
  frames(10);
  EXPECT_EQ(text(*page->mainClip(), "txt_train_count"), "0/4") << "the cleared count-down gives its slot back";
  EXPECT_TRUE(enabled(*page, "btn_norm_train"));
  EXPECT_EQ(account.speedTrainingCount, 1);
}

TEST_F(TrainPage, ACountDownThatEndsByItselfGivesItsSlotBack) {
  account.addTrainSlot = 0;
  login(true);
  // Started before the page opens and on 502, a warrior other than the first: a slot is taken by a
  // running count-down, whichever warrior is shown.
  warriors.getItemByUserWarriorId(502)->startTimer(2);
  TrainPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(text(*page->mainClip(), "txt_train_count"), "1/4");
  // Long enough for the two seconds to run out; no answer arrives, so the page has to notice the
  // end itself.
  frames(100);
  EXPECT_EQ(text(*page->mainClip(), "txt_train_count"), "0/4") << "recounted when the count-down ends";
}

TEST_F(TrainPage, GoldTypesAskFirstAndEveryPotentialRefreshIsForTheShownWarrior) {
  // Set before the page opens, because the page picks its training type from the manor level when
  // it opens.
  account.setManorLvl(100);
  login();
  TrainPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selectedType(), TrainPanel::GOLD_TRAIN_8) << "manor level 100 opens on gold";
  EXPECT_TRUE(named(*page, "mc_gold_tips").visible());
  EXPECT_FALSE(named(*page, "mc_silver_tips").visible());
  auto* type5 = dynamic_cast<runtime::display::Clip*>(&named(*page, "mc_time2"));
  ASSERT_NE(type5, nullptr);
  // The search starts at the clip for this type, so the button found is the one inside it.
  click(*uitest::find(*type5, "btn_0"));
  EXPECT_EQ(page->selectedType(), TrainPanel::GOLD_TRAIN);
  EXPECT_EQ(type5->currentLabel(), "frame_selected");
  EXPECT_EQ(text(*page->mainClip(), "btn_train_tip"), "") << "type 5 has no hint line";
  click(named(*page, "btn_norm_train"));
  EXPECT_TRUE(sent.empty()) << "a gold training waits for the confirmation";
  answerYes();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::WARRIOR_TRAIN}));
  EXPECT_EQ(sent[0].second["trainType"].toInt(), 5);

  click(named(*page, "btn_defence_potential_refresh"));
  answerYes();
  ASSERT_EQ(sentIds().back(), QXUpwardProtocol::WARRIOR_POTENTIAL);
  EXPECT_EQ(sent.back().second["userWarriorId"].toInt(), 501) << "the shown warrior, picked or not";
  // The potential is sent as a number; defence is 4.
  EXPECT_EQ(sent.back().second["type"].toInt(), 4);
}

TEST_F(TrainPage, AnEmptyRosterClearsTheCardAndAsksNothing) {
  TrainPanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->curWarriorInfo(), nullptr);
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_name_1"), "<b>----</b>");
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_lvl"), "LVL: 0");
  EXPECT_FALSE(enabled(*page, "btn_norm_train"));
  EXPECT_FALSE(enabled(*page, "btn_accelerate"));
  // Remembered so that a prompt shown earlier is not mistaken for a new one.
  const auto before = QXAlert::lastShown();
  click(named(*page, "btn_attack_potential_refresh"));
  EXPECT_EQ(QXAlert::lastShown(), before) << "no prompt without a warrior";
  EXPECT_TRUE(sent.empty());
  click(named(*page, "btn_add_train"));
  EXPECT_TRUE(sent.empty()) << "four slots: the message to reach VIP 1";
}

TEST_F(TrainPage, TheVipSevenExtraSlotIsBoughtForGold) {
  // This recharge gives VIP 7, the one level where the extra slot changes the count.
  account.currentRechargeGold = 30000;
  account.setGold(5000);
  login();
  TrainPanel* page = open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(account.vipLvl(), 7);
  EXPECT_EQ(page->defaultCanTrainNum(), 7);
  click(named(*page, "btn_add_train"));
  answerYes();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::ADD_TRAIN_SLOT_COUNT}));
  answer(QXDownwardProtocol::ADD_TRAIN_SLOT_COUNT, Value::object({{"addTrainSlot", 1}, {"gold", 4900}}));
  // The answer's addTrainSlot of 1 turns the seven slots of VIP 7 into eight, and the count is
  // redrawn without opening the page again.
  EXPECT_EQ(text(*page->mainClip(), "txt_train_count"), "0/8");
}

}  // namespace
