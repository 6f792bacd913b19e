#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/module/LoseReviewReply.h"
#include "battle/module/QXLoseReviewComponent.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "tests/battle/BattlePanelFixture.h"
#include "ui/QXFadeMsgTip.h"

namespace {

using runtime::amf::Value;

class LoseReview : public paneltest::BattlePanelFixture {
 protected:
  // The functions behind the exit buttons are replaced by recorders. The one for exitCultivate
  // also closes the panel, so a closed panel after those buttons is this handler's doing;
  // exitRefreshBattle only records, and there the panel has to close by itself.
  LoseReview() {
    BattleSession::fightKey() = "key-1";
    QXFunctionManager::instance().registerFunction("exitCultivate", QXFunctionId{this, &exits},
                                                   [this](const QXFunctionArgs&) {
                                                     exits.push_back("exitCultivate");
                                                     QXCompomentManager::close(ComponentType::COMPONENT_LOSE_REVIEW);
                                                   });
    QXFunctionManager::instance().registerFunction("exitRefreshBattle", QXFunctionId{this, &leaves},
                                                   [this](const QXFunctionArgs&) { exits.push_back("exitRefreshBattle"); });
  }
  // Opened as the battle's end routing does; the skin arrives only with settle().
  std::shared_ptr<QXLoseReviewComponent> open(QXLoseReviewComponent::Hooks hooks = {}) {
    // A test may bring its own hook; otherwise leaving is counted. The hooks are then copied into
    // the factory, which so does not depend on this call's locals.
    if (!hooks.toMainUIModule) hooks.toMainUIModule = [this] { ++leaves; };
    return std::dynamic_pointer_cast<QXLoseReviewComponent>(QXCompomentManager::open(
        ComponentType::COMPONENT_LOSE_REVIEW, [hooks] { return QXComponent::create<QXLoseReviewComponent>(hooks); },
        Value::null(), true, QXCompomentManager::LAYER_PARENT, false));
  }
  // addSilver is the gain, which the panel shows and the notice depends on; silver is the new
  // total, which the account takes. The total stays 5150 whatever gain a test passes.
  static Value reply(std::int32_t silver = 150, bool levelUp = false) {
    return Value::object({{"result", Value(888)},      {"energy", Value(50)},       {"energyRecoveryTime", Value(300)},
                          {"LevelUp", Value(levelUp)}, {"addSilver", Value(silver)}, {"addExp", Value(20)},
                          {"fragmengCount", Value(1)}, {"equipmentFragment", Value(11)}, {"manor_lv", Value(12)},
                          {"silver", Value(5150)},     {"exp", Value(60)},          {"notApplyAward", Value(false)}});
  }
  static void answer(const Value& body) { QXFunctionManager::instance().executeFunction("20138", body); }
  bool panelOpen() const { return QXCompomentManager::hasComponent(ComponentType::COMPONENT_LOSE_REVIEW); }

  std::vector<std::string> exits;
  // Leaving for the main screen goes through a hook and not through a named function, hence a
  // counter beside the list.
  int leaves = 0;
};

// However the player goes, and whenever the answer comes, the account takes it exactly once.
TEST_F(LoseReview, TheAnswerIsAppliedOnceWhetherThePlayerStaysOrLeaves) {
  // skinFirst lets the skin load before the answer comes; otherwise the panel has to keep the
  // answer until it has text fields to show it in. With answerBeforeLeaving false the answer comes
  // after the buttons have closed the panel.
  struct Case {
    const char* name;
    bool skinFirst;
    bool answerBeforeLeaving;
    std::vector<const char*> buttons;
  };
  const std::vector<Case> cases = {
      {"stays", false, true, {}},
      {"stays, skin first", true, true, {}},
      {"leave", false, true, {"btn_leave"}},
      {"again", true, true, {"btn_again"}},
      {"shop then leave", true, true, {"btn_get_warrior", "btn_leave"}},
      {"vip (applies nothing itself)", true, true, {"btn_vip"}},
      {"summon (applies nothing itself)", true, true, {"btn_warrior_summon"}},
      {"leave before the answer", true, false, {"btn_leave"}},
      {"equip before the answer", true, false, {"btn_equip"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the records of the previous one are cleared and the fight
    // key, which leaving changes, is set again.
    account->applied.clear();
    account->energySets = 0;
    BattleSession::fightKey() = "key-1";
    // Notices pile up over the cases, so each case compares with the count it started from.
    const std::size_t notices = QXFadeMsgTip::infos().size();
    auto panel = open();
    if (c.skinFirst) settle();
    if (c.answerBeforeLeaving) answer(reply());
    settle();
    ASSERT_TRUE(panel->isLoadComplete());
    if (c.answerBeforeLeaving) {
      EXPECT_EQ(textOf(*panel, "txt_silver")->text(), "150");
      EXPECT_EQ(textOf(*panel, "txt_user_exp")->text(), "20");
      EXPECT_EQ(textOf(*panel, "txt_piece")->text(), "1");
    }
    for (const char* button : c.buttons) {
      // The shop button leaves the panel open, so a second click can follow; after a button that
      // closes it there is nothing left to click.
      if (panelOpen()) clickNamed(*panel, button);
    }
    if (!c.answerBeforeLeaving) {
      EXPECT_FALSE(panelOpen());
      EXPECT_TRUE(account->applied.empty());
      answer(reply());
    }
    ASSERT_EQ(account->applied.size(), 1u);
    EXPECT_EQ(account->applied[0].silver, 5150);
    EXPECT_EQ(account->applied[0].manorLvl, 12);
    // Energy does not travel with the other values but through a setter of its own, so it is
    // counted separately and must also happen once.
    EXPECT_FALSE(account->applied[0].energy.has_value());
    EXPECT_EQ(account->energySets, 1);
    EXPECT_EQ(account->energyNow, 50);
    EXPECT_EQ(account->recovery, 300);
    EXPECT_EQ(QXFadeMsgTip::infos().size(), notices + 1);
    answer(reply());  // a repeated answer changes nothing more
    EXPECT_EQ(account->applied.size(), 1u);
    if (!c.buttons.empty()) {
      EXPECT_EQ(BattleSession::fightKey(), "");
    }
    QXCompomentManager::close(ComponentType::COMPONENT_LOSE_REVIEW);
    EXPECT_EQ(BattleSession::fightKey(), "");
    EXPECT_FALSE(LoseReviewReply::standInWaiting());
  }
}

TEST_F(LoseReview, ANewPanelTakesOverAnAnswerTheLastOneLeftWaiting) {
  open();
  settle();
  QXCompomentManager::close(ComponentType::COMPONENT_LOSE_REVIEW);  // the answer was refused: it never comes
  EXPECT_TRUE(LoseReviewReply::standInWaiting());
  auto next = open();
  settle();
  EXPECT_FALSE(LoseReviewReply::standInWaiting());
  answer(reply(0, true));
  ASSERT_EQ(account->applied.size(), 1u);
  EXPECT_EQ(textOf(*next, "txt_silver")->text(), "0");
  EXPECT_TRUE(QXSession::isManorLvlUp());
}

TEST_F(LoseReview, LevelUpAndSilverZero) {
  // The counter is set up before the answer is sent, so the event raised while handling it is not
  // missed.
  const auto lvl = count(QXGlobaldef::USER_LVL_CHANGE);
  const std::size_t notices = QXFadeMsgTip::infos().size();
  open();
  settle();
  answer(reply(0, true));
  EXPECT_EQ(*lvl, 1);
  EXPECT_TRUE(QXSession::isManorLvlUp());
  EXPECT_EQ(QXFadeMsgTip::infos().size(), notices);  // no silver, no notice
  // A gain of zero suppresses the notice only; the totals are still applied.
  EXPECT_EQ(account->applied.size(), 1u);
}

TEST_F(LoseReview, TheRoutesOut) {
  // exits lists the functions expected to be called, leaves the calls of the main screen hook, and
  // stays tells whether the panel is still open after the click.
  struct Case {
    const char* button;
    std::vector<std::string> exits;
    int leaves;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"btn_leave", {}, 1, false},
      {"btn_again", {"exitRefreshBattle"}, 0, false},
      {"btn_warrior_upgrade", {"exitCultivate"}, 0, false},
      {"btn_enhance", {"exitCultivate"}, 0, false},
      {"btn_get_warrior", {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    exits.clear();
    leaves = 0;
    auto panel = open();
    settle();
    clickNamed(*panel, c.button);
    EXPECT_EQ(exits, c.exits);
    EXPECT_EQ(leaves, c.leaves);
    EXPECT_EQ(panelOpen(), c.stays);
    QXCompomentManager::close(ComponentType::COMPONENT_LOSE_REVIEW);
    LoseReviewReply::dropStandIn();
  }
}

TEST_F(LoseReview, FosterWaitsForTheMainTaskOfItsFunctionRow) {
  // A one-row table whose taskid column is 20, the main task from which the function is open.
  QXTemplateDataManager::instance()->functionOpen = std::make_shared<QXTextLoader<QXFunctionOpenTemplate>>(
      tables::TableBytes{"id\ttype\tname\tsummary\topen_lvl\ttaskid\tstart_time0\tend_time0\tstart_time1\tend_time1\n"
                         "6\t1\t培养\t勇士培养\t10\t20\t0\t0\t0\t0\n"},
      nullptr);
  // The two sides of the limit: at 19 the click does nothing and the panel stays, at 20 it calls
  // the exit and the panel closes.
  for (const std::int32_t mainTask : {19, 20}) {
    SCOPED_TRACE(mainTask);
    exits.clear();
    QXLoseReviewComponent::Hooks hooks;
    hooks.userMainTask = [mainTask] { return mainTask; };
    auto panel = open(hooks);
    settle();
    clickNamed(*panel, "btn_foster");
    // From here on the name hides the fixture's open(), so the panel has to be opened above this
    // line.
    const bool open = mainTask < 20;
    EXPECT_EQ(panelOpen(), open);
    EXPECT_EQ(exits.empty(), open);
    QXCompomentManager::close(ComponentType::COMPONENT_LOSE_REVIEW);
    LoseReviewReply::dropStandIn();
  }
}

// Asserts nothing about the picture itself; it writes the filled panel to a file to be looked at.
TEST_F(LoseReview, Screenshot) {
  auto panel = open();
  settle();
  answer(reply());
  writeScreenshot("lose_review.png");
}

}  // namespace
