/*
 * Exercises the page where a warrior's four potentials are rolled and the roll is then kept. A
 * plain test covers how a roll value is drawn; the others seed the stores, open the page through
 * the shared fixture, click clips found by name and read back texts and frames. Requests collect
 * in sent, and a test plays the server by handing a reply to answer, so its steps follow the
 * exchange: click, check the request, answer, check the page. View state 1 is a page with no
 * pending roll, 2 one whose roll waits for a decision.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "features/warriors/screens/QXWarriorCultivateSubPanel.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "tests/features/WarriorScreenFixture.h"

namespace {

using namespace warriorscreentest;
using CultivatePanel = QXWarriorCultivateSubPanel;
using Roll = CultivatePanel::RollView;

// Zero has a frame of its own and carries no sign. The red font markup goes on a loss, while a
// gain gets a plain plus sign.
TEST(WarriorCultivateRules, RollValuesAsDrawn) {
  EXPECT_EQ(CultivatePanel::rollView(-3), (Roll{"frame_down", "<font color='#E3201A'>-3</font>"}));
  EXPECT_EQ(CultivatePanel::rollView(2), (Roll{"frame_up", "+2"}));
  EXPECT_EQ(CultivatePanel::rollView(0), (Roll{"frame_null", "0"}));
}

// 501 and 502 won over (the fixture's login), 501 first as the ready one.
class CultivatePage : public WarriorScreen {
 protected:
  CultivatePage() { pushTasks(0, "ing", 24160); }
  CultivatePanel* open() { return openPage<CultivatePanel>(3); }
  Node& named(CultivatePanel& page, std::string_view name) {
    Node* node = uitest::find(*page.mainClip(), name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  // Joins one potential's current value with its cap, its roll and its arrow frame, so a single
  // comparison covers the whole row, as in "10(20) +3 frame_up". A tag that is not a Clip leaves
  // the last part empty and the comparison fails.
  std::string row(CultivatePanel& page, int i) {
    auto* line = dynamic_cast<runtime::display::Group*>(&named(page, "mc_property_" + std::to_string(i)));
    auto* tag = dynamic_cast<runtime::display::Clip*>(uitest::find(*line, "mc_tag"));
    return text(*line, "txt_init_value") + " " + text(*line, "txt_new_value") + " " + std::string(tag ? tag->currentLabel() : "");
  }
  // The four rolls come in row order: attack is row 0, skill 1, hit points 2 and defence 3. Silver
  // and gold are fixed because no test here reads them.
  static Value rolled(int id, int a, int s, int h, int d) {
    return Value::object({{"userWarriorId", id}, {"silver", 100}, {"gold", 490}, {"lastAttackPot", a},
                          {"lastSkillPot", s}, {"lastHpPot", h}, {"lastDefencePot", d}});
  }
};

TEST_F(CultivatePage, ARollIsShownThenKeptIntoThePotentials) {
  login();
  // Attack and defence are set before opening, because the page reads them as it draws. Skill and
  // hit points stay at 0, which row 1 shows later.
  warriors.getItemByUserWarriorId(501)->setAttackGrowthValue(10);
  warriors.getItemByUserWarriorId(501)->setDefenseGrowthValue(20);
  CultivatePanel* page = open();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->currentSelectWarrior(), nullptr);
  EXPECT_EQ(page->currentSelectWarrior()->userWarriorID(), 501);
  EXPECT_EQ(page->cultivateType(), 1) << "every opening starts on kind 1";
  EXPECT_EQ(page->viewState(), 1);
  EXPECT_EQ(row(*page, 0), "10(20) 0 frame_null") << "the cap is twice the row's base potential of 10";
  EXPECT_EQ(row(*page, 3), "20(20) 0 frame_null");

  // The option's index is not the kind it stands for: option 1 selects kind 3, and that 3 must
  // reach the request as devType.
  click(*uitest::find(named(*page, "mc_option_1"), "btn_option"));
  EXPECT_EQ(page->cultivateType(), 3);
  click(named(*page, "btn_cultivate"));
  EXPECT_TRUE(sent.empty()) << "a gold kind waits for the confirmation";
  answerYes();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::WARRIOR_CULTIVATE}));
  EXPECT_EQ(sent[0].second["userWarriorId"].toInt(), 501);
  EXPECT_EQ(sent[0].second["devType"].toInt(), 3);

  answer(QXUpwardProtocol::WARRIOR_CULTIVATE, rolled(501, 3, -2, 0, 1));
  EXPECT_EQ(page->viewState(), 2);
  EXPECT_FALSE(named(*page, "btn_cultivate").visible());
  EXPECT_TRUE(named(*page, "btn_save").visible());
  EXPECT_EQ(row(*page, 0), "10(20) +3 frame_up");
  EXPECT_EQ(row(*page, 1), "0(20) <font color='#E3201A'>-2</font> frame_down");

  click(named(*page, "btn_save"));
  ASSERT_EQ(sentIds().back(), QXUpwardProtocol::WARRIOR_CULTIVATE_OP);
  EXPECT_EQ(sent.back().second["opType"].toInt(), 1);
  // The reply carries the resulting potentials and clears the rolls. Attack 13 is the old 10 plus
  // the roll of 3; skill stays at 0 although its roll was -2.
  answer(QXUpwardProtocol::WARRIOR_CULTIVATE_OP,
         Value::object({{"userWarriorId", 501}, {"opType", 1}, {"attackPotential", 13}, {"skillPotential", 0},
                        {"hitPointPotential", 0}, {"defencePotential", 20}, {"lastAttackPot", 0}, {"lastSkillPot", 0},
                        {"lastHpPot", 0}, {"lastDefencePot", 0}}));
  EXPECT_EQ(page->viewState(), 1);
  EXPECT_EQ(row(*page, 0), "13(20) 0 frame_null");
}

TEST_F(CultivatePage, APendingRollReopensAndAnAnswerForAnotherWarriorLeavesTheShownOne) {
  login(true);
  // One roll other than zero is enough to make the page open in view state 2; the other three stay
  // untouched.
  warriors.getItemByUserWarriorId(501)->setCacheHpRate(-1);
  CultivatePanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->viewState(), 2) << "the roll of an earlier visit is still pending";
  EXPECT_EQ(row(*page, 2), "0(20) <font color='#E3201A'>-1</font> frame_down");
  answer(QXUpwardProtocol::WARRIOR_CULTIVATE_OP,
         Value::object({{"userWarriorId", 502}, {"opType", 0}, {"lastAttackPot", 0}, {"lastSkillPot", 0},
                        {"lastHpPot", 0}, {"lastDefencePot", 0}}));
  EXPECT_EQ(page->viewState(), 2) << "502's answer changes 502 only";
  EXPECT_EQ(row(*page, 2), "0(20) <font color='#E3201A'>-1</font> frame_down");
  // A roll of four zeros is no pending roll once the warrior is shown again.
  answer(QXUpwardProtocol::WARRIOR_CULTIVATE, rolled(501, 0, 0, 0, 0));
  // The zero roll is for the warrior on show, yet its arrival alone keeps the page in state 2.
  // Clicking 501's row again is what re-evaluates it.
  EXPECT_EQ(page->viewState(), 2);
  auto items = uitest::find(named(*page, "mc_warriorInfo"), "mc_list_item_0");
  click(*uitest::find(*items, "btn_warrior"));
  EXPECT_EQ(page->viewState(), 1);
}

TEST_F(CultivatePage, FourFullPotentialsGreyTheButton) {
  login();
  auto w = warriors.getItemByUserWarriorId(501);
  w->setAttackGrowthValue(20);
  w->setSkillGrowthValue(20);
  w->setHpGrowthValue(20);
  w->setDefenseGrowthValue(19);
  CultivatePanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(named(*page, "btn_cultivate").mouseEnabled()) << "three full: still active";
  // Changing the store does not by itself redraw the page, so 501 is chosen again before the
  // button is checked.
  w->setDefenseGrowthValue(20);
  click(*uitest::find(*uitest::find(named(*page, "mc_warriorInfo"), "mc_list_item_0"), "btn_warrior"));
  EXPECT_FALSE(named(*page, "btn_cultivate").mouseEnabled());
  EXPECT_FALSE(named(*page, "btn_cultivate").filters().empty());
}

TEST_F(CultivatePage, AnEmptyRosterClearsThePage) {
  CultivatePanel* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentSelectWarrior(), nullptr);
  EXPECT_EQ(text(*page->mainClip(), "txt_warrior_name_0"), "<b>----</b>");
  EXPECT_FALSE(named(*page, "btn_cultivate").mouseEnabled());
  // Clicked although it is disabled, to prove that no request goes out without a warrior.
  click(named(*page, "btn_cultivate"));
  EXPECT_TRUE(sent.empty());
}

}  // namespace
