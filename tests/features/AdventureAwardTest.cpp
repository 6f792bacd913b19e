// The award answer applied to the account, then "kkkkkk" with the answer's
// small-tollgate flag, on which the reward screen routes the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXAdventureProxy.h"
#include "tests/support/ContextFixture.h"

namespace {

using runtime::amf::Value;

// Each listener notes its key, a bool argument if there is one, and the gold held at that moment.
// Reading the gold inside the callback is what proves the order: a key fired before the account
// was updated would be heard with the old 500.
class AdventureAward : public testsupport::ContextFixture {
 protected:
  AdventureAward() {
    QXAdventureProxy::Records records;
    records.account = &user;
    proxy.setRecords(records);
    for (const std::string_view key : {QXGlobaldef::USER_GOLD_CHANGE, QXGlobaldef::USER_SILVER_CHANGE,
                                       QXGlobaldef::USER_LVL_CHANGE, std::string_view("kkkkkk")}) {
      // The fixture's address and the key text's pointer together form the id, which keeps the
      // four registrations of one fixture apart.
      QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key.data()},
                                                     [this, key](const QXFunctionArgs& args) {
                                                       std::string seen(key);
                                                       if (args.holds<bool>(0)) seen += args.get<bool>(0) ? " true" : " false";
                                                       heard.push_back(seen + " gold " + std::to_string(user.gold()));
                                                     });
    }
  }
  static Value answer(std::int32_t gold, std::int32_t silver, std::int32_t level, bool small) {
    return Value::object({{"result", 888},     {"gold", gold},  {"silver", silver},         {"energy", 9},
                          {"exp", 140},        {"manor_lv", level}, {"equipmentFragment", 3},
                          {"awardUpdateInfo", Value::object({{"isSmallTollgateUpdate", small}})}});
  }

  QXUserInfo user;
  QXAdventureProxy proxy;
  std::vector<std::string> heard;
};

TEST_F(AdventureAward, TheAwardChangesTheAccountBeforeTheRewardScreenHearsOfIt) {
  user.setGold(500);
  user.manorLvl = 12;
  user.notApplyAward = true;
  // Drops whatever setting the starting values announced, so the list below holds just what the
  // answer causes.
  heard.clear();
  QXFunctionManager::instance().executeFunction("20018", answer(520, 400, 13, true));
  EXPECT_EQ(user.gold(), 520);
  EXPECT_EQ(user.silver(), 400);
  EXPECT_EQ(user.exp, 140);
  EXPECT_EQ(user.energy, 9);
  EXPECT_EQ(user.manorLvl, 13);
  EXPECT_EQ(user.equipmentFragment, 3);
  EXPECT_FALSE(user.notApplyAward);
  // Gold goes from 500 to 520 and the level from 12 to 13, and the first key heard already sees
  // 520. The reward screen's key comes last and carries the flag as its argument.
  EXPECT_EQ(heard, (std::vector<std::string>{"userGoldChange gold 520", "userSilverChange gold 520",
                                             "userLvlChange gold 520", "kkkkkk true gold 520"}));
  heard.clear();
  // The same numbers with the flag turned off: the reward screen is still told, since its key does
  // not depend on a changed value.
  QXFunctionManager::instance().executeFunction("20018", answer(520, 400, 13, false));
  EXPECT_EQ(heard, std::vector<std::string>{"kkkkkk false gold 520"}) << "nothing changed, nothing announced";
}

}  // namespace
