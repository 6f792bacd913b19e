/*
 * Covers equipment work on the dev server: strengthening a piece, inlaying souls, dressing
 * warriors and granting a new piece. Requests go through the registered handlers, which read
 * prices and rows from the item book and change the account state; the tests check the answer and
 * then the state that the next login would carry. Success of an upgrade depends on a random draw,
 * which the fixture replaces by a field that a test sets before each request. Steps within a test
 * build on one another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Items.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;

// An account with 5 fragments, 40000 silver and 15 gold; piece 1 (row 1001,
// level 2) with no souls, piece 2 (1002) worn by warrior 501; soul stacks
// 2001 x 1; warriors 501 and 502.
class DevServerItems : public ::testing::Test {
 protected:
  // 40000 silver and 5 fragments cover the upgrades of the first test, and 15 gold covers its
  // single paid one.
  DevServerItems()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 },
                     { "result": 888, "part": 2,
                       "warriors": [ { "userWarriorId": 501 }, { "userWarriorId": 502 } ],
                       "items": [ { "id": 1, "num": 1, "type": 2, "itemId": 2001 } ],
                       "equipments": [
                         { "userEquipmentId": 1, "equipWarriorId": 0, "equipmentId": 1001, "lvl": 2,
                           "souls": { "$bytes": [0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0] } },
                         { "userEquipmentId": 2, "equipWarriorId": 501, "equipmentId": 1002, "lvl": 0,
                           "souls": { "$bytes": [0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0] } } ] },
                     { "result": 888, "part": 3 }, { "result": 888, "part": 4 },
                     { "result": 888, "part": 5, "gold": 15, "silver": 40000, "equipmentFragment": 5 } ] })")),
        state(scenario.demoAccount()) {
    // The book is filled only when QX_SOURCE_DIR is set; otherwise it stays empty and has no price
    // or slot rows.
    const char* root = std::getenv("QX_SOURCE_DIR");
    if (root != nullptr) *book = items::ItemBook::fromContent(std::string(root) + "/content");
    // The lambda reads draw through this on every call, so assigning the field changes the outcome
    // of the next upgrade without registering the handlers again.
    items::addHandlers(handlers, book, [this] { return draw; });
  }
  HandlerAnswer ask(std::int32_t id, amf::Value body) { return handlers[id](state, body); }
  HandlerAnswer upgrade(std::int32_t piece, bool gold) {
    return ask(QXUpwardProtocol::EQUIPMENT_UPGRADE, amf::Value::object({{"userEquipmentId", piece}, {"isCostGold", gold}}));
  }
  // Builds the six-slot array that the soul and dressing requests take, with 0 for an empty slot;
  // six(0) therefore clears them all.
  static amf::Value six(std::int32_t first, std::int32_t second = 0) {
    return amf::Value::array({first, second, 0, 0, 0, 0});
  }

  // scenario comes before state because state is built from it. draw is already 0.5 when the
  // constructor body runs.
  DevScenario scenario;
  AccountState state;
  std::shared_ptr<items::ItemBook> book = std::make_shared<items::ItemBook>();
  HandlerTable handlers;
  double draw = 0.5;
};

TEST_F(DevServerItems, StrengtheningCostsTheNextStepAndSucceedsByTheDrawAtItsRate) {
  ASSERT_FALSE(book->equipment.empty()) << "QX_SOURCE_DIR names the checkout";
  // The pair is fragments first, then silver, for the step from level 2 to level 3.
  EXPECT_EQ(book->nextLevelCost(1001, 2), (std::pair<std::int32_t, std::int32_t>{1, 8150})) << "lv3 of tier 1";
  draw = 0.95;  // above quality 1's rate of 0.9
  // The level goes 2, 2, 3, 4 over the three upgrades in this test: one failed, one won by the
  // draw, one paid with gold.
  const HandlerAnswer failed = upgrade(1, false);
  ASSERT_TRUE(failed.body);
  EXPECT_FALSE((*failed.body)["isSuccess"].toBool());
  EXPECT_EQ((*failed.body)["updateEquipment"]["lvl"].toInt(), 2) << "a failure keeps the level";
  EXPECT_EQ(state.getInt("silver"), 40000 - 8150) << "and still costs";
  EXPECT_EQ(state.getInt("equipmentFragment"), 4);
  // 0.1 lies below the rate of 0.9, so the same request now succeeds.
  draw = 0.1;
  const HandlerAnswer won = upgrade(1, false);
  ASSERT_TRUE(won.body);
  EXPECT_TRUE((*won.body)["isSuccess"].toBool());
  EXPECT_EQ((*won.body)["updateEquipment"]["lvl"].toInt(), 3);
  // 0.99 would fail an ordinary attempt, so success here can come only from the gold option.
  draw = 0.99;
  const HandlerAnswer paid = upgrade(1, true);
  ASSERT_TRUE(paid.body);
  EXPECT_TRUE((*paid.body)["isSuccess"].toBool()) << "the gold option always succeeds";
  EXPECT_EQ((*paid.body)["gold"].toInt(), 15 - items::SUCCESS_GOLD);
  // The paid upgrade left 5 of the 15 gold, less than SUCCESS_GOLD, and a request that cannot be
  // paid is refused outright instead of being tried.
  EXPECT_EQ(upgrade(1, true).error, items::COST_NOT_COVERED) << "5 gold left";
  EXPECT_EQ(upgrade(9, false).error, items::NOT_HELD);
  EXPECT_EQ(state.get("equipments")[0]["lvl"].get<int>(), 4) << "kept for the next login";
}

TEST_F(DevServerItems, InlayingTakesSoulsFromTheStacksAndGivesRemovedOnesBack) {
  // The single soul 2001 moves from its stack into the first slot, so the stack is reported with
  // 0.
  const HandlerAnswer inlaid =
      ask(QXUpwardProtocol::EQUIPMENT_SOUL, amf::Value::object({{"userEquipmentId", 1}, {"equipSouls", six(2001)}}));
  ASSERT_TRUE(inlaid.body);
  EXPECT_EQ((*inlaid.body)["updateItems"][std::size_t{0}]["num"].toInt(), 0);
  EXPECT_EQ((*inlaid.body)["updateEquipment"]["souls"].bytes().size(), 24u);
  // Two souls are wanted, but the account owns one in all, the one already inlaid, and its stack
  // is empty.
  EXPECT_EQ(ask(QXUpwardProtocol::EQUIPMENT_SOUL, amf::Value::object({{"userEquipmentId", 1}, {"equipSouls", six(2001, 2001)}})).error,
            items::SOUL_NOT_HELD);
  // The slot array must have six entries; two are refused.
  EXPECT_EQ(ask(QXUpwardProtocol::EQUIPMENT_SOUL,
                amf::Value::object({{"userEquipmentId", 1}, {"equipSouls", amf::Value::array({1, 2})}})).error,
            items::BAD_SLOTS);
  // All slots at 0 take the inlaid soul out again, and the stack goes from 0 back to 1.
  const HandlerAnswer removed =
      ask(QXUpwardProtocol::EQUIPMENT_SOUL, amf::Value::object({{"userEquipmentId", 1}, {"equipSouls", six(0)}}));
  ASSERT_TRUE(removed.body);
  EXPECT_EQ((*removed.body)["updateItems"][std::size_t{0}]["num"].toInt(), 1) << "the soul is back in its stack";
}

TEST_F(DevServerItems, DressingPutsPiecesOnAWarriorAndTakesItsOthersOff) {
  // equips lists userEquipmentIds by slot, so the position of a piece in the array matters as well
  // as its id.
  const auto dress = [&](std::int32_t warrior, amf::Value equips) {
    return ask(QXUpwardProtocol::EQUIPMENT_WARRIOR, amf::Value::object({{"userWarriorId", warrior}, {"equips", equips}}));
  };
  EXPECT_EQ(dress(501, six(2)).error, items::BAD_SLOTS) << "a helmet is no weapon";
  EXPECT_EQ(dress(999, six(1)).error, items::NOT_HELD);
  // Piece 2 is still on warrior 501 here. Naming it for 502 moves it, with no separate request to
  // take it off first.
  const HandlerAnswer dressed = dress(502, six(1, 2));
  ASSERT_TRUE(dressed.body);
  EXPECT_EQ((*dressed.body)["updateEquipments"].size(), 2u);
  EXPECT_EQ(state.get("equipments")[1]["equipWarriorId"].get<int>(), 502) << "taken off 501";
  // An array of zeros undresses the warrior, and the pieces go back to wearer 0.
  ASSERT_TRUE(dress(502, six(0)).body);
  EXPECT_EQ(state.get("equipments")[0]["equipWarriorId"].get<int>(), 0);
  // Here 2001 is an equipment row, not the soul item of the same number. The function changes the
  // state and returns a protocol id with a body to push. The new piece gets id 3, following the
  // held 1 and 2.
  const auto [id, push] = items::grantPiece(state, 2001);
  EXPECT_EQ(id, QXDownwardProtocol::EQUIPMENT_UPDATE);
  EXPECT_EQ(push["updateEquipments"][std::size_t{0}]["userEquipmentId"].toInt(), 3);
  EXPECT_EQ(push["updateEquipments"][std::size_t{0}]["lvl"].toInt(), 10) << "the first level of tier 2";
  EXPECT_EQ(state.get("equipments").size(), 3u);
}

}  // namespace
