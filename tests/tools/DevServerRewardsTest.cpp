#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Activities.h"
#include "tools/devserver/Hints.h"
#include "tools/devserver/Levy.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

// Manor level 50, gold 5, silver 1000, VIP 1 (recharge 150), enforced
// levies 13 of VIP 1's 15, one plain levy left; grow rows 1 and 2 taken.
class DevServerRewards : public ::testing::Test {
 protected:
  DevServerRewards()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2, "loots": [ { "lootId": 1, "pos": 0 } ],
                       "awardLoots": [ { "lootId": 2, "lvl": 1, "star": 0, "pos": -1 } ] },
                     { "result": 888, "part": 3 }, { "result": 888, "part": 4, "festInfo": { "$bytes": [160] } },
                     { "result": 888, "part": 5, "manorLvl": 50, "gold": 5, "silver": 1000, "rechargeGold": 150,
                       "collectGoldNum": 13, "collectCount": 1, "growAward": { "$bytes": [192] } } ] })")),
        state(scenario.demoAccount()) {
    const char* root = std::getenv("QX_SOURCE_DIR");
    if (root != nullptr) {
      *levyBook = levy::LevyBook::fromContent(std::string(root) + "/content");
      *activityBook = activities::ActivityBook::fromContent(std::string(root) + "/content");
      *gifts = awards::AwardBook::fromContent(std::string(root) + "/content");
    }
    levy::addHandlers(handlers, seats, levyBook);
    activities::addHandlers(handlers, activityBook, gifts);
  }
  HandlerAnswer ask(std::int32_t id, amf::Value body) { return handlers[id](state, body); }

  DevScenario scenario;
  AccountState state;
  SeatContest seats{[] { return std::int64_t{0}; }};
  std::shared_ptr<levy::LevyBook> levyBook = std::make_shared<levy::LevyBook>();
  std::shared_ptr<activities::ActivityBook> activityBook = std::make_shared<activities::ActivityBook>();
  std::shared_ptr<awards::AwardBook> gifts = std::make_shared<awards::AwardBook>();
  HandlerTable handlers;
};

TEST_F(DevServerRewards, EnforcedLeviesCostGoldUpToTheVipCap) {
  ASSERT_FALSE(levyBook->vip.empty()) << "QX_SOURCE_DIR names the checkout";
  EXPECT_EQ(levyBook->enforceCap(0), 10) << "VIP 0's column holds 0";
  EXPECT_EQ(levyBook->enforceCap(1), 15);
  EXPECT_EQ(levyBook->enforceCap(99), 10) << "no row";
  const amf::Value robbery = amf::Value::object({{"isRobbery", true}});
  EXPECT_EQ(ask(Up::SILVER_IMPOSE, robbery).error, levy::NOT_ENOUGH_GOLD) << "the 14th costs 26 gold";
  state.set("gold", 100);
  const HandlerAnswer first = ask(Up::SILVER_IMPOSE, robbery);
  ASSERT_TRUE(first.body) << first.why;
  EXPECT_TRUE((*first.body)["isRobbery"].toBool());
  EXPECT_EQ((*first.body)["gold"].toInt(), 74);
  EXPECT_EQ((*first.body)["silverDelta"].toInt(), 210) << "200 and VIP 1's 5 %";
  EXPECT_EQ((*first.body)["silver"].toInt(), 1210);
  EXPECT_EQ((*first.body)["collectCount"].toInt(), 1) << "an enforced levy spends no plain one";
  EXPECT_EQ((*first.body)["hitSeat"].toInt(), 100);
  ASSERT_TRUE(ask(Up::SILVER_IMPOSE, robbery).body);
  EXPECT_EQ(ask(Up::SILVER_IMPOSE, robbery).error, levy::ENFORCE_CAP_REACHED) << "15 of 15 used";
  EXPECT_EQ(state.getInt("collectGoldNum"), 15);
  ASSERT_TRUE(ask(Up::SILVER_IMPOSE, amf::Value::object({{"isRobbery", false}})).body);
  EXPECT_EQ(ask(Up::SILVER_IMPOSE, amf::Value::object({{"isRobbery", false}})).error, levy::NO_LEVY_LEFT);
}

TEST_F(DevServerRewards, AGrowAwardIsGrantedOnceAtItsLevel) {
  ASSERT_FALSE(activityBook->grow.empty());
  EXPECT_EQ(ask(Up::GROW_AWARD, amf::Value::object({{"id", 2}})).error, activities::GROW_TAKEN);
  EXPECT_EQ(ask(Up::GROW_AWARD, amf::Value::object({{"id", 11}})).error, activities::GROW_LEVEL_SHORT) << "level 55";
  EXPECT_EQ(ask(Up::GROW_AWARD, amf::Value::object({{"id", 21}})).error, activities::NO_GROW_ROW);
  const HandlerAnswer claimed = ask(Up::GROW_AWARD, amf::Value::object({{"id", 10}}));
  ASSERT_TRUE(claimed.body) << claimed.why;
  EXPECT_EQ((*claimed.body)["gifts"][0].toInt(), 1002);
  EXPECT_EQ((*claimed.body)["growAward"].bytes(), (amf::Bytes{0xC0, 0x40})) << "row 10 is the second byte's bit 6";
  EXPECT_EQ(ask(Up::GROW_AWARD, amf::Value::object({{"id", 10}})).error, activities::GROW_TAKEN);
}

TEST_F(DevServerRewards, TheFestivalFlagsAndTheAwardLootsGoOutAsTheScenarioNamesThem) {
  const auto fest = activities::festPush(state);
  ASSERT_TRUE(fest);
  EXPECT_EQ((*fest)["festInfo"].bytes(), amf::Bytes{0xA0});
  amf::Value answer = amf::Value::object({{"result", 888}});
  hints::addAwardLoots(state, answer);
  ASSERT_EQ(answer["updateLoots"].size(), 1U);
  EXPECT_EQ(answer["updateLoots"][0]["lootId"].toInt(), 2);
  EXPECT_EQ(state.get("loots").size(), 2U) << "the loot is the account's now";
  amf::Value again = amf::Value::object({{"result", 888}});
  hints::addAwardLoots(state, again);
  EXPECT_FALSE(again.has("updateLoots")) << "once";
}

}  // namespace
