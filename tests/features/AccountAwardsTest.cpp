/*
 * Checks how an account's manor level and award totals are stored and in what order listeners hear
 * of them. The fixture subscribes to three announcements and records each together with the manor
 * level at that moment, which makes the order of storing and announcing visible. One test drives
 * the level setter directly; the other sends a server answer through QXAccountAwards and expects
 * the same announcements from the record's setters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IAccountAwards.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXAccountAwards.h"
#include "features/account/QXUserInfoManager.h"
#include "tests/support/ContextFixture.h"

namespace {

using runtime::amf::Value;

class AccountAwards : public testsupport::ContextFixture {
 protected:
  AccountAwards() {
    for (const std::string_view key :
         {QXGlobaldef::LVL_UP_COMPLETE, QXGlobaldef::USER_LVL_CHANGE, QXGlobaldef::USER_SILVER_CHANGE}) {
      // The id pairs this fixture with the key's own character pointer, so the three registrations
      // stay distinct.
      QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key.data()},
                                                     [this, key](const QXFunctionArgs&) {
                                                       // The level is read when the announcement arrives,
                                                       // not when the listener is registered. An entry
                                                       // "lvlUpComplete@5" for 5 -> 6 therefore means the
                                                       // level-up is announced before the new level is
                                                       // stored.
                                                       heard.push_back(std::string(key) + "@" +
                                                                       std::to_string(manager.userInfo().manorLvl));
                                                     });
    }
  }
  QXUserInfoManager manager;
  std::vector<std::string> heard;
};

TEST_F(AccountAwards, TheManorLevelAnnouncesALevelUpOnlyForARiseOfOneFromTwoOrMore) {
  struct Case {
    std::int32_t from, to;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {0, 1, {"userLvlChange@1"}},
      {1, 2, {"userLvlChange@2"}},
      {5, 6, {"lvlUpComplete@5", "userLvlChange@6"}},
      {5, 7, {"userLvlChange@7"}},
      {6, 6, {"userLvlChange@6"}},
      {6, 5, {"userLvlChange@5"}},
  };
  for (const Case& c : cases) {
    // Assigning the field bypasses the setter, so the starting level announces nothing.
    manager.userInfo().manorLvl = c.from;
    heard.clear();
    manager.userInfo().setManorLvl(c.to);
    EXPECT_EQ(heard, c.heard) << c.from << " -> " << c.to;
  }
}

TEST_F(AccountAwards, TotalsOfAnAnswerReachTheRecordThroughItsSetters) {
  QXAccountAwards account(manager);
  manager.userInfo().manorLvl = 5;
  const Value answer = Value::object({{"equipmentFragment", Value(13)}, {"manor_lv", Value(6)}, {"silver", Value(6200)},
                                      {"exp", Value(130)},              {"energy", Value(36)},   {"notApplyAward", Value(true)}});
  // The answer carries energy 36, but without the energy flag the record keeps its 0.
  account.applyTotals(QXAccountTotals::fromAnswer(answer, /*withEnergy=*/false));
  const QXUserInfo& user = manager.userInfo();
  EXPECT_EQ(user.equipmentFragment, 13);
  EXPECT_EQ(user.manorLvl, 6);
  EXPECT_EQ(user.silver(), 6200);
  EXPECT_EQ(user.exp, 130);
  EXPECT_EQ(user.energy, 0);  // a defeat answer's totals leave the energy to setEnergy
  EXPECT_TRUE(user.notApplyAward);
  EXPECT_EQ(heard, (std::vector<std::string>{"lvlUpComplete@5", "userLvlChange@6", "userSilverChange@6"}));
  account.applyTotals(QXAccountTotals::fromAnswer(answer, /*withEnergy=*/true));
  EXPECT_EQ(user.energy, 36);
  // The energy of 50 is stored, while the 300 seconds find no timer to go to and the recovery time
  // still reads 0.
  account.setEnergy(50, 300);
  EXPECT_EQ(account.energy(), 50);
  EXPECT_EQ(user.energyRecoveryTime(), 0) << "before the login fill there is no countdown to set";
}

}  // namespace
