// The battle's pop-up screens are there by class name once the game has
// started, and the account the login fills is the one they write into.
#include <gtest/gtest.h>

#include "core/IAccountAwards.h"
#include "features/account/QXUserInfoManager.h"
#include "game/QXSingletionManager.h"
#include "tests/game/GameFixture.h"
#include "ui/QXComponentClasses.h"

namespace gametest {
namespace {

using runtime::amf::Value;

class BattlePanelClasses : public GameFixture {
 protected:
  void SetUp() override { makeMain(); }
};

TEST_F(BattlePanelClasses, TheScreensAreRegisteredAndTheLoginFillsWhatTheyRead) {
  for (const char* name : {"QXQuickBattleComponent", "QXBattleWinRewardComponent", "QXAutoFightCartoonComponent",
                           "QXWaitBattleOverComponent", "QXLoseReviewComponent"})
    EXPECT_NE(QXComponentClasses::instance().find(name), nullptr) << name;
  EXPECT_EQ(IAccountAwards::current(), nullptr);
  QXSingletionManager::instance()->userInfoManager->onLoginResult(Value::object(
      {{"result", Value(888)}, {"netSeed", Value(0.25)}, {"energy", Value(56)}, {"silver", Value(5000)}}));
  ASSERT_NE(IAccountAwards::current(), nullptr);
  EXPECT_EQ(IAccountAwards::current()->energy(), 56);
  EXPECT_EQ(QXSingletionManager::instance()->userInfoManager->userInfo().silver(), 5000);
}

}  // namespace
}  // namespace gametest
