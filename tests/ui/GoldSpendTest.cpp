/*
 * Follows a gold spend through QXGoldCommonUtil::consumeGold, which runs it at once, asks first,
 * or offers a recharge. The fixture supplies the player's gold through an installed user info
 * source and the dialog skin through a preload row, and its callbacks note the id of the spend
 * that ran or was cancelled. Tests answer by clicking the buttons of the last shown dialog, then
 * compare the ids, the stored "don't ask" flag and the pending mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IUserInfoSource.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "enum/GoldConsumptionType.h"
#include "templates/QXGlobalFunction.h"
#include "tests/ui/AlertSkin.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"

namespace {

using runtime::amf::Value;
using uitest::find;

// A player with a fixed amount of gold. The amount changes by installing a new object, not by
// altering this one.
class Player final : public IUserInfoSource {
 public:
  explicit Player(std::int32_t gold) : gold_(gold) {}
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 1; }
  std::int32_t gold() const override { return gold_; }

 private:
  std::int32_t gold_;
};

class GoldSpend : public uitest::UiFixture {
 protected:
  GoldSpend() {
    setPreloadRows("alert\talert.zip\t1\t2\n");
    writeSkin("alert.zip", uitest::kAlertSkin);
    setGold(100);
  }
  // The source is installed globally, so it is taken out again here; otherwise the next test would
  // start with this player's gold.
  ~GoldSpend() override { IUserInfoSource::install(nullptr); }

  static void setGold(std::int32_t gold) { IUserInfoSource::install(std::make_shared<Player>(gold)); }
  static QXGoldConsumTip energy() { return QXGlobalFunction::goldConsumTips(GoldConsumptionType::ENERGY_COST); }
  void spend(std::int32_t cost, int id) {
    // The id tells a newer spend from an older one whose callback might still fire. Settling
    // afterwards lets the dialog finish loading, so its buttons can be found.
    QXGoldCommonUtil::consumeGold(cost, energy(), [this, id] { ran.push_back(id); }, [this, id] { cancelled.push_back(id); });
    settle();
  }
  // The open dialog's kind, or "" when none is open.
  std::string dialogKind() {
    // lastShown() can still return a dialog that has been closed, so being on a stage is what
    // counts as open.
    auto dialog = QXAlert::lastShown();
    return dialog && dialog->stage() != nullptr ? dialog->kind() : "";
  }
  bool storedNotAsk() const { return QXSession::localCache()->getData(GoldConsumptionType::ENERGY_COST)["isNotPrompt"].toBool(); }
  void storeNotAsk() {
    QXGoldConsumTip tip = energy();
    tip.isNotPrompt = true;
    QXSession::localCache()->setData(tip.name, tip.toValue());
  }
  void answer(const char* button) { click(*find(*QXAlert::lastShown(), button)); }

  std::vector<int> ran, cancelled;
};

// The checks in their order: cost <= 0, then the gold, then "don't ask", then the question.
TEST_F(GoldSpend, ConsumeGoldChecksInOrder) {
  struct Case {
    const char* what;
    std::int32_t cost, gold;
    bool notAsk;
    bool runsAtOnce;
    std::string_view dialog;
  };
  const Case cases[] = {
      {"free with no gold", 0, 0, false, true, ""},
      {"negative cost", -5, 0, false, true, ""},
      {"short of gold, even when not asking", 10, 9, true, false, QXAlert::RECHARGE_DIALOG},
      {"short of gold", 10, 9, false, false, QXAlert::RECHARGE_DIALOG},
      {"exactly the gold: asked", 10, 10, false, false, QXAlert::GOLD_CONSUMPTION},
      {"set not to ask", 10, 10, true, true, ""},
      {"rich and asked", 10, 500, false, false, QXAlert::GOLD_CONSUMPTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the waiting spend and the stored flag so that a case does not inherit them. The "set
    // not to ask" row also expects no open dialog right after a row that left a question
    // unanswered, so that question must be gone by then.
    QXGoldCommonUtil::diposeCallBack();
    QXSession::localCache()->removeData(GoldConsumptionType::ENERGY_COST);
    if (c.notAsk) storeNotAsk();
    setGold(c.gold);
    ran.clear();
    spend(c.cost, 1);
    EXPECT_EQ(ran.size(), c.runsAtOnce ? 1u : 0u);
    EXPECT_EQ(dialogKind(), c.dialog);
  }
}

TEST_F(GoldSpend, YesRunsOnceAndKeepsTheBoxNoKeepsNothing) {
  spend(20, 1);
  ASSERT_EQ(dialogKind(), QXAlert::GOLD_CONSUMPTION);
  EXPECT_FALSE(storedNotAsk());  // showing the question stores nothing
  answer("btn_no");
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(cancelled, std::vector<int>{1});
  EXPECT_FALSE(storedNotAsk());  // a No never stores "don't ask again"
  EXPECT_FALSE(QXGoldCommonUtil::pending());

  spend(20, 2);
  auto dialog = QXAlert::lastShown();
  auto* yes = find(*dialog, "btn_yes");
  // Nobody touches the check box here, yet the Yes stores the flag: the box starts out ticked.
  click(*yes);
  click(*yes);  // a double click: the dialog is gone, the spend ran once
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_TRUE(storedNotAsk());

  spend(20, 3);  // now set not to ask: no question
  EXPECT_EQ(ran, (std::vector<int>{2, 3}));
  EXPECT_EQ(dialogKind(), "");
}

TEST_F(GoldSpend, UntickedYesRunsButKeepsAsking) {
  spend(20, 1);
  // One click unticks the box, so the Yes that follows must not store the flag.
  click(*find(*QXAlert::lastShown(), "mc_checkBox"));
  answer("btn_yes");
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_FALSE(storedNotAsk());
  spend(20, 2);
  EXPECT_EQ(dialogKind(), QXAlert::GOLD_CONSUMPTION);
}

TEST_F(GoldSpend, AnOldQuestionNeverRunsANewerSpend) {
  spend(20, 1);
  auto first = QXAlert::lastShown();
  // Replacing a question is not a No: neither callback of spend 1 runs.
  spend(30, 2);
  auto second = QXAlert::lastShown();
  ASSERT_NE(first, second);
  EXPECT_EQ(first->stage(), nullptr);  // the replaced question went away unanswered
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(cancelled.empty());
  answer("btn_yes");
  EXPECT_EQ(ran, std::vector<int>{2});
  EXPECT_FALSE(QXGoldCommonUtil::pending());
}

TEST_F(GoldSpend, RechargeKeepsThePendingSpendWithoutRunningIt) {
  // 5 gold against a cost of 20 leads to the recharge dialog.
  setGold(5);
  spend(20, 1);
  ASSERT_EQ(dialogKind(), QXAlert::RECHARGE_DIALOG);
  answer("btn_recharge");
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(QXGoldCommonUtil::pending());
  EXPECT_EQ(QXScrollMessage::lineCount(), 1u);  // the registry's word on recharging
  // Nothing else ends the wait in this test, so the spend is dropped by hand.
  QXGoldCommonUtil::diposeCallBack();
  EXPECT_FALSE(QXGoldCommonUtil::pending());
}

}  // namespace
