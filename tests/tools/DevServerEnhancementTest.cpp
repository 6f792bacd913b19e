/*
 * Tests how the dev server upgrades, cleans up and refines loots and places them on the altar,
 * using the price and loot tables of the real content. Each request goes through the handler table
 * and changes the one account, so later steps in a test start from what earlier ones left. Random
 * results are steered by the member draw, which stands in for the random number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Enhancement.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;

// Manor level 12, 1000 silver, 100 gold; loots 1 (type 0, quality 1) at level
// 5 with two stars, one spare copy and one failure, 10 (type 2, quality 2) at
// level 1, 20 (type 3) on slot 3 and 30 (type 4, opened at manor level 15).
class DevServerEnhancement : public ::testing::Test {
 protected:
  DevServerEnhancement()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 },
                     { "result": 888, "part": 2, "loots": [
                         { "lootId": 1, "lvl": 5, "star": 2, "pos": -1, "failureCount": 1, "countToMerge": 1 },
                         { "lootId": 10, "lvl": 1, "star": 0, "pos": -1, "failureCount": 0, "countToMerge": 0 },
                         { "lootId": 20, "lvl": 1, "star": 0, "pos": 3, "failureCount": 0, "countToMerge": 0 },
                         { "lootId": 30, "lvl": 1, "star": 0, "pos": -1, "failureCount": 0, "countToMerge": 0 } ] },
                     { "result": 888, "part": 3 }, { "result": 888, "part": 4 },
                     { "result": 888, "part": 5, "manorLvl": 12, "gold": 100, "silver": 1000 } ] })")),
        state(scenario.demoAccount()) {
    // Without the variable the book stays empty; the first test asserts that it is filled and
    // names the variable in its message.
    const char* root = std::getenv("QX_SOURCE_DIR");
    if (root != nullptr) *book = items::ItemBook::fromContent(std::string(root) + "/content");
    // The draw is read on each call, so a test can change the member between two requests.
    enhancement::addHandlers(handlers, book, [this] { return draw; });
  }
  HandlerAnswer ask(std::int32_t id, amf::Value body) { return handlers[id](state, body); }
  HandlerAnswer loot(std::int32_t id, std::int32_t lootId, bool gold = false) {
    return ask(id, amf::Value::object({{"lootId", lootId}, {"isGold", gold}}));
  }
  // The position in the list is the altar slot, and -1 leaves a slot empty.
  HandlerAnswer rack(std::vector<std::int32_t> ids) {
    amf::Value list = amf::Value::array();
    for (std::int32_t id : ids) list.push(id);
    return ask(QXUpwardProtocol::DECORATE_LOOT, amf::Value::object({{"newLootRack", list}}));
  }
  std::int32_t held(std::int32_t lootId, const char* field) {
    for (const auto& l : state.get("loots"))
      if (l["lootId"].get<std::int32_t>() == lootId) return l[field].get<std::int32_t>();
    // Marks a loot that is not held. It differs from -1, which is a real value of pos for a loot
    // off the altar.
    return -99;
  }

  // The state is built from the scenario, so the scenario has to be declared first.
  DevScenario scenario;
  AccountState state;
  std::shared_ptr<items::ItemBook> book = std::make_shared<items::ItemBook>();
  HandlerTable handlers;
  double draw = 0.5;
};

TEST_F(DevServerEnhancement, UpgradesChargeThePriceRowAndRefuseTheTopTheManorAndShortSilver) {
  ASSERT_FALSE(book->loots.empty()) << "QX_SOURCE_DIR names the checkout";
  EXPECT_EQ(enhancement::upgradeCost(*book, 1, 5), 500);
  EXPECT_EQ(enhancement::upgradeCost(*book, 10, 1), 210) << "row 1, type 2, quality 2: 140 x 1.5";
  const HandlerAnswer up = loot(QXUpwardProtocol::UPGRADE_LOOT, 1);
  ASSERT_TRUE(up.body) << up.why;
  EXPECT_EQ((*up.body)["lvl"].toInt(), 6);
  // The price is that of the level being left: 500 at level 5, out of 1000.
  EXPECT_EQ((*up.body)["silver"].toInt(), 500);
  const HandlerAnswer shortSilver = loot(QXUpwardProtocol::UPGRADE_LOOT, 1);
  EXPECT_EQ(shortSilver.error, items::COST_NOT_COVERED) << "600 for level 6, 500 held";
  state.set("silver", 100000);
  // Four upgrades take the loot from level 6 to 10, with silver enough that only the top level can
  // stop the next one.
  for (int lvl = 6; lvl < 10; ++lvl) ASSERT_TRUE(loot(QXUpwardProtocol::UPGRADE_LOOT, 1).body) << lvl;
  EXPECT_EQ(loot(QXUpwardProtocol::UPGRADE_LOOT, 1).error, items::AT_TOP_LEVEL);
  state.set("manorLvl", 1);
  // Loot 10 is still at level 1 and the silver is plentiful, so the refusal comes from the lowered
  // manor level.
  EXPECT_EQ(loot(QXUpwardProtocol::UPGRADE_LOOT, 10).error, enhancement::LEVEL_LIMIT);
  EXPECT_EQ(loot(QXUpwardProtocol::UPGRADE_LOOT, 77).error, items::NOT_HELD);
}

TEST_F(DevServerEnhancement, CleanUpRefundsSixtyPercentOrAllForGold) {
  const HandlerAnswer normal = loot(QXUpwardProtocol::DEGRADE_LOOT, 1);
  ASSERT_TRUE(normal.body) << normal.why;
  // Levels 4, 3, 2 and 1 cost 400 + 300 + 200 + 100.
  EXPECT_EQ((*normal.body)["addSilver"].toInt(), 600);
  EXPECT_EQ((*normal.body)["silver"].toInt(), 1600);
  EXPECT_EQ(held(1, "lvl"), 1);
  EXPECT_EQ(loot(QXUpwardProtocol::DEGRADE_LOOT, 1).error, enhancement::NOTHING_TO_CLEAN);
  // Level 3 has two upgrades to give back, from levels 2 and 1. Loot 10 has quality 2, so the full
  // refund costs 40 gold.
  state.set("loots", nlohmann::json::parse(R"([{ "lootId": 10, "lvl": 3, "star": 0, "pos": -1 }])"));
  const HandlerAnswer gold = loot(QXUpwardProtocol::DEGRADE_LOOT, 10, true);
  ASSERT_TRUE(gold.body) << gold.why;
  EXPECT_EQ((*gold.body)["addSilver"].toInt(), 630) << "(280 + 140) x 1.5, whole";
  EXPECT_EQ((*gold.body)["gold"].toInt(), 60) << "20 a quality";
}

TEST_F(DevServerEnhancement, RefinesSucceedOrFailByTheDrawAndTakeASpareCopyEither) {
  // The sum is 0.45. The comparison allows for the rounding of doubles, which an exact one would
  // not.
  EXPECT_DOUBLE_EQ(enhancement::refineRate(2, 1, 1), 0.6 - 0.2 - 0.05 + 0.1);
  // Five stars is the top, and -1 says that there is no rate to draw against.
  EXPECT_EQ(enhancement::refineRate(5, 0, 1), -1);
  // A draw below the rate succeeds, so 0.9 makes this refine fail. The failure still answers with
  // a body, with its own result code, because the request itself was accepted.
  draw = 0.9;
  const HandlerAnswer failed = loot(QXUpwardProtocol::MERGE_LOOT, 1, true);
  ASSERT_TRUE(failed.body);
  EXPECT_EQ((*failed.body)["result"].toInt(), enhancement::MERGE_LOOT_FAILURE);
  EXPECT_EQ((*failed.body)["failureCount"].toInt(), 2);
  EXPECT_EQ((*failed.body)["countToMerge"].toInt(), 0);
  EXPECT_TRUE((*failed.body)["isGold"].toBool());
  EXPECT_EQ((*failed.body)["gold"].toInt(), 70) << "the gold price is paid on a failure too";
  EXPECT_EQ(held(1, "star"), 2);
  // The failed try used the only spare copy.
  EXPECT_EQ(loot(QXUpwardProtocol::MERGE_LOOT, 1).error, enhancement::NO_SPARE);
  // Three spares are more than the success needs, so the last refusal of the test comes from the
  // five stars and not from a lack of copies.
  state.set("loots", nlohmann::json::parse(R"([{ "lootId": 1, "lvl": 1, "star": 4, "countToMerge": 3, "failureCount": 2 }])"));
  draw = 0.1;
  const HandlerAnswer won = loot(QXUpwardProtocol::MERGE_LOOT, 1);
  ASSERT_TRUE(won.body);
  EXPECT_EQ((*won.body)["result"].toInt(), 888);
  EXPECT_EQ((*won.body)["star"].toInt(), 5);
  EXPECT_EQ((*won.body)["failureCount"].toInt(), 0);
  EXPECT_EQ(loot(QXUpwardProtocol::MERGE_LOOT, 1).error, items::AT_TOP_LEVEL) << "five stars";
}

TEST_F(DevServerEnhancement, TheAltarTakesEachLootInTheSlotOfItsTypeAndAnswersEveryLoot) {
  // Loot 1 has type 0 and goes in slot 0, loot 10 has type 2 and goes in slot 2. The answer lists
  // the unplaced loots too, hence four.
  const HandlerAnswer ok = rack({1, -1, 10, -1, -1});
  ASSERT_TRUE(ok.body) << ok.why;
  EXPECT_EQ((*ok.body)["lootsList"].size(), 4u);
  EXPECT_EQ(held(1, "pos"), 0);
  EXPECT_EQ(held(10, "pos"), 2);
  EXPECT_EQ(held(20, "pos"), -1) << "left out of the rack: taken off";
  EXPECT_EQ(rack({10, -1, -1, -1, -1}).error, items::BAD_SLOTS) << "type 2 in slot 0";
  // Loot 30 is in the right slot for its type 4, so what refuses it is the account's manor level
  // of 12.
  EXPECT_EQ(rack({-1, -1, -1, -1, 30}).error, enhancement::LEVEL_LIMIT) << "opened at manor level 15";
  EXPECT_EQ(rack({77, -1, -1, -1, -1}).error, items::NOT_HELD);
  EXPECT_EQ(rack({1, -1}).error, items::BAD_SLOTS);
  // Several of the refused racks left loot 1 out, and applying any of those would have taken it
  // off.
  EXPECT_EQ(held(1, "pos"), 0) << "a refusal changes nothing";
}

}  // namespace
