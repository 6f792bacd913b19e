/*
 * Drives the item handlers of ItemUse.h (using cards, merging, selling, decomposing) against one
 * small account and checks both the answer and the state left behind. The fixture parses the
 * account, loads the item book from the content directory and registers the handlers; a test then
 * sends request bodies through ask and counts stacks with held. The steps within a test share the
 * state, so each count depends on the requests before it. Refused requests are mixed in to show
 * the error chosen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/ItemUse.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

// Manor level 12, 5000 silver, crystal experience 0 of 1000, energy 40;
// stacks of experience cards 3001 x2, energy cards 3007 x3, warrior cards
// 3006 x3 (warrior 10002, impression 150 of 200), gift cards 3101 x9 and
// 3103 x4 (no next row), souls 2001 x7 and 2012 x3 (top quality); princess 1
// at impression 30; piece 2 free, piece 1 worn.
class DevServerItemUse : public ::testing::Test {
 protected:
  // The stack sizes are picked up by the arithmetic in the tests, so a changed number here moves
  // several expectations there.
  DevServerItemUse()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 },
                     { "result": 888, "part": 2,
                       "items": [ { "id": 1, "num": 2, "type": 104, "itemId": 3001 },
                                  { "id": 2, "num": 3, "type": 104, "itemId": 3007 },
                                  { "id": 3, "num": 3, "type": 104, "itemId": 3006 },
                                  { "id": 4, "num": 9, "type": 104, "itemId": 3101 },
                                  { "id": 5, "num": 4, "type": 104, "itemId": 3103 },
                                  { "id": 6, "num": 7, "type": 2, "itemId": 2001 },
                                  { "id": 7, "num": 3, "type": 2, "itemId": 2012 } ],
                       "warriors": [ { "warriorId": 10002, "userWarriorId": 502, "impression": 150 } ],
                       "princess": [ { "princessId": 1, "lvl": 2, "impression": 30 } ],
                       "equipments": [ { "userEquipmentId": 1, "equipmentId": 1001, "lvl": 0, "equipWarriorId": 501 },
                                       { "userEquipmentId": 2, "equipmentId": 1002, "lvl": 0, "equipWarriorId": 0 } ] },
                     { "result": 888, "part": 3 }, { "result": 888, "part": 4 },
                     { "result": 888, "part": 5, "manorLvl": 12, "silver": 5000, "crystalExp": 0,
                       "crystalExpCeiling": 1000, "energy": 40, "energyRecoveryTime": 300, "warriorPatch": 0 } ] })")),
        state(scenario.demoAccount()) {
    // Without QX_SOURCE_DIR the book stays empty and the effects and prices the tests expect have
    // no rows to come from.
    const char* root = std::getenv("QX_SOURCE_DIR");
    // Assigns into the existing book object rather than replacing the pointer, and does so before
    // the handlers receive it.
    if (root != nullptr) *book = items::ItemBook::fromContent(std::string(root) + "/content");
    itemuse::addHandlers(handlers, book);
  }
  HandlerAnswer ask(std::int32_t id, amf::Value body) { return handlers[id](state, body); }
  // Matches the item id and the type together, and answers 0 both for a missing stack and for one
  // kept with a count of 0. Souls need type 2 passed, since the default is the cards' 104.
  std::int32_t held(std::int32_t itemId, std::int32_t type = 104) {
    for (const auto& s : state.get("items"))
      if (s["itemId"].get<std::int32_t>() == itemId && s["type"].get<std::int32_t>() == type) return s["num"].get<std::int32_t>();
    return 0;
  }

  // state is built from scenario, so their order matters. book gets its default value before the
  // constructor body fills it.
  DevScenario scenario;
  AccountState state;
  std::shared_ptr<items::ItemBook> book = std::make_shared<items::ItemBook>();
  HandlerTable handlers;
};

TEST_F(DevServerItemUse, EachCardKindHasItsEffectAndCountsAboveTheStateAreRefused) {
  ASSERT_FALSE(book->cards.empty()) << "QX_SOURCE_DIR names the checkout";
  // addExp reports the experience really gained, not the card's worth: from 0 with a ceiling of
  // 1000, a card of 1200 adds 1000.
  const HandlerAnswer exp = ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3001}, {"useNum", 1}}));
  ASSERT_TRUE(exp.body) << exp.why;
  EXPECT_EQ((*exp.body)["addExp"].toInt(), 1000) << "1200 capped at the ceiling";
  EXPECT_EQ(state.getInt("crystalExp"), 1000);
  EXPECT_EQ(held(3001), 1);
  // The experience now stands at the ceiling, so the second card is refused although one is still
  // held.
  EXPECT_EQ(ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3001}, {"useNum", 1}})).error, itemuse::AT_CEILING);
  EXPECT_EQ(held(3001), 1) << "a refusal takes nothing";

  // Three cards add 60, 20 each, on top of the 40 held, which gives 100. The used-up stack is
  // still reported, with a count of 0.
  const HandlerAnswer energy = ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3007}, {"useNum", 3}}));
  ASSERT_TRUE(energy.body) << energy.why;
  EXPECT_EQ((*energy.body)["addEnergy"].toInt(), 60);
  EXPECT_EQ((*energy.body)["energy"].toInt(), 100);
  EXPECT_EQ((*energy.body)["updateItems"][0]["num"].toInt(), 0);
  EXPECT_EQ(ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3007}, {"useNum", 1}})).error, itemuse::COUNT_NOT_HELD);

  // The card raises the impression of its warrior from 150 to the full 200.
  const HandlerAnswer met = ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3006}, {"useNum", 1}}));
  ASSERT_TRUE(met.body) << met.why;
  EXPECT_EQ((*met.body)["meetWarrior"].toInt(), 10002);
  EXPECT_EQ(state.get("warriors")[0]["impression"].get<int>(), 200);
  EXPECT_EQ(ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3006}, {"useNum", 1}})).error, itemuse::NOT_USABLE)
      << "already won over";
  // The warrior is still at full impression here, yet the answer is the count error, so a count of
  // 0 is refused before the card's effect is considered.
  EXPECT_EQ(ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3006}, {"useNum", 0}})).error, itemuse::COUNT_NOT_HELD);

  // Replaces the whole item list, so the earlier stacks are gone from here on.
  state.set("items", nlohmann::json::array({{{"id", 9}, {"num", 2}, {"type", 104}, {"itemId", 3008}}}));
  // Two cards add 20 to the princess's impression, 10 each, taking it from 30 to 50. add is the
  // gain and exp the new total.
  const HandlerAnswer liked = ask(Up::USE_ITEMS, amf::Value::object({{"itemId", 3008}, {"useNum", 2}}));
  ASSERT_TRUE(liked.body) << liked.why;
  EXPECT_EQ((*liked.body)["princessUp"][0]["add"].toInt(), 20);
  EXPECT_EQ((*liked.body)["princessUp"][0]["exp"].toInt(), 50);
}

TEST_F(DevServerItemUse, MergesSalesAndDecomposesKeepTheState) {
  // num counts merges, not souls: two merges use three souls each, so 7 - 6 leaves 1, and two
  // souls of the next row 2002 appear.
  const HandlerAnswer souls = ask(Up::MERGE_SOUL, amf::Value::object({{"itemId", 2001}, {"num", 2}}));
  ASSERT_TRUE(souls.body) << souls.why;
  EXPECT_EQ((*souls.body)["reduceSoul"]["num"].toInt(), 1);
  EXPECT_EQ((*souls.body)["addSoul"]["itemId"].toInt(), 2002);
  EXPECT_EQ(held(2002, 2), 2);
  // One soul 2001 is left, too few for a merge of three. The three souls 2012 would cover one, so
  // there the refusal is about the missing next row.
  EXPECT_EQ(ask(Up::MERGE_SOUL, amf::Value::object({{"itemId", 2001}, {"num", 1}})).error, itemuse::COUNT_NOT_HELD);
  EXPECT_EQ(ask(Up::MERGE_SOUL, amf::Value::object({{"itemId", 2012}, {"num", 1}})).error, itemuse::NO_NEXT);

  // Each integration takes four cards: 9 - 2 x 4 leaves 1, and two cards 3102 are made. The silver
  // in the answer is the new total, 5000 - 4000 = 1000.
  const HandlerAnswer gift = ask(Up::WARRIOR_GIFT_CARD_INTEGRATION, amf::Value::object({{"source_card_id", 3101}, {"integ_count", 2}}));
  ASSERT_TRUE(gift.body) << gift.why;
  EXPECT_EQ(held(3101), 1);
  EXPECT_EQ(held(3102), 2);
  EXPECT_EQ((*gift.body)["silver"].toInt(), 1000) << "2 x 1000 x quality 2 taken";
  // Four cards 3103 are held, enough for one integration, so the count is not what stops it.
  EXPECT_EQ(ask(Up::WARRIOR_GIFT_CARD_INTEGRATION, amf::Value::object({{"source_card_id", 3103}, {"integ_count", 1}})).error,
            itemuse::NO_NEXT);

  // Sells the two cards made by the integration above, at 30 silver each. The same sale is then
  // refused because the stack is used up.
  const HandlerAnswer stackSale = ask(Up::SELL_ITEMS, amf::Value::object({{"itemId", 3102}, {"num", 2}, {"type", 104}}));
  ASSERT_TRUE(stackSale.body) << stackSale.why;
  EXPECT_EQ((*stackSale.body)["addSilver"].toInt(), 60);
  EXPECT_EQ(held(3102), 0);
  EXPECT_EQ(ask(Up::SELL_ITEMS, amf::Value::object({{"itemId", 3102}, {"num", 2}, {"type", 104}})).error,
            itemuse::COUNT_NOT_HELD);
  // With type 105, itemId carries the userEquipmentId of one piece rather than a catalogue row, so
  // 2 means the free piece whose row is 1002.
  const HandlerAnswer pieceSale = ask(Up::SELL_ITEMS, amf::Value::object({{"itemId", 2}, {"num", 1}, {"type", 105}}));
  ASSERT_TRUE(pieceSale.body) << pieceSale.why;
  EXPECT_EQ((*pieceSale.body)["id"].toInt(), 2);
  EXPECT_EQ(state.get("equipments").size(), 1u);
  // Piece 1 is on warrior 501, and a worn piece cannot be sold.
  EXPECT_EQ(ask(Up::SELL_ITEMS, amf::Value::object({{"itemId", 1}, {"num", 1}, {"type", 105}})).error, itemuse::WORN);

  // Two cards of quality 2 at 5 patches a quality give 2 x 5 x 2 = 20. One of the three cards
  // remains, so asking for two again is refused.
  const HandlerAnswer resolved = ask(Up::WARRIOR_CARD_DECOMPOSE, amf::Value::object({{"itemId", 3006}, {"useNum", 2}}));
  ASSERT_TRUE(resolved.body) << resolved.why;
  EXPECT_EQ((*resolved.body)["addPatch"].toInt(), 20) << "warrior_split: 5 a quality, quality 2";
  EXPECT_EQ(state.getInt("warriorPatch"), 20);
  EXPECT_EQ(held(3006), 1);
  EXPECT_EQ(ask(Up::WARRIOR_CARD_DECOMPOSE, amf::Value::object({{"itemId", 3006}, {"useNum", 2}})).error,
            itemuse::COUNT_NOT_HELD);
}

}  // namespace
