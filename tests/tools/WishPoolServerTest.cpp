/*
 * Checks how wishes are paid, how rows are drawn by their odds and how the two pools reach the
 * warehouse, by calling the dev server's wish handlers on an account parsed from a small scenario.
 * Chance is scripted: the handlers take their numbers from the draws list, so a test decides which
 * row and which die face come out. A plain wish adds a row to its pool; a clear, a blessing or a
 * wish that fills the pool empties it into the account's items and loots. Money, pools and stacks
 * carry over between requests of a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WishPool.h"

namespace {

namespace amf = runtime::amf;

// Rows: 1 a preference (both pools), 2 a card (gold only), 3 a loot (gold
// only), 4 a soul (silver only), 5 in neither pool.
const char* const kRows[] = {"1 1 11 10 20", "2 3 3001 5 0", "3 120 20 5 0", "4 2 2001 0 30", "5 2 2201 0 0"};

class WishPoolServer : public ::testing::Test {
 protected:
  // scenario is declared before state and so is built first, which state needs, as it comes from
  // scenario.demoAccount(). The fifth login part sets the start: 200 gold, 1500 silver, one gold
  // coin, no silver coin and two cards of item 3001.
  WishPoolServer()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 }, { "result": 888, "part": 3 },
                     { "result": 888, "part": 4 },
                     { "result": 888, "part": 5, "gold": 200, "silver": 1500, "wishScore": 0,
                       "wishPoolGoldenCount": 1, "wishPoolSilveryCount": 0,
                       "items": [ { "id": 1, "num": 2, "type": 104, "itemId": 3001 } ], "loots": [] } ] })")),
        state(scenario.demoAccount()) {
    // The fields are id, drop type, drop id, gold odds and silver odds. Odds of 0 keep a row out
    // of that pool.
    for (const char* text : kRows) {
      wishpool::WishRow row;
      std::sscanf(text, "%d %d %d %d %d", &row.id, &row.dropType, &row.dropId, &row.goldenOdds, &row.silveryOdds);
      book->rows.push_back(row);
    }
    // Numbers are taken from the front, in the order the handlers ask for them. An empty list
    // yields 0.0, which picks the first row with odds, so a test that does not care about the draw
    // can leave it empty.
    wishpool::addHandlers(handlers, book, [this] {
      const double next = draws.empty() ? 0.0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
      return next;
    });
  }
  // continuous asks for the blessing, which is ten draws in one request.
  HandlerAnswer wish(bool golden, bool continuous = false) {
    return handlers[QXUpwardProtocol::WISH](state, amf::Value::object({{"isGolden", golden}, {"isContinuous", continuous}}));
  }
  HandlerAnswer clear(bool golden) {
    return handlers[QXUpwardProtocol::CLEAR_WISH_POOL](state, amf::Value::object({{"isGolden", golden}}));
  }
  // The (kind, id) pairs of a pool blob.
  static std::vector<std::pair<int, int>> pairs(const amf::Value& blob) {
    // A record is five bytes: a signed kind, then the id with its high byte first. 02 00 00 07 D1
    // reads as kind 2 and id 7 * 256 + 209 = 2001. An incomplete record at the end is left out.
    std::vector<std::pair<int, int>> out;
    const amf::Bytes& bytes = blob.bytes();
    for (std::size_t i = 0; i + 5 <= bytes.size(); i += 5)
      out.emplace_back(static_cast<std::int8_t>(bytes[i]),
                       (bytes[i + 1] << 24) | (bytes[i + 2] << 16) | (bytes[i + 3] << 8) | bytes[i + 4]);
    return out;
  }
  // Gives the count of the first stack that matches both type and item id, or 0 when there is
  // none. A card row, drop type 3, is kept under stack type 104.
  std::int32_t stack(std::int32_t type, std::int32_t itemId) const {
    for (const auto& s : state.get("items"))
      if (s["type"] == type && s["itemId"] == itemId) return s["num"].get<std::int32_t>();
    return 0;
  }

  std::vector<double> draws;
  DevScenario scenario;
  AccountState state;
  std::shared_ptr<wishpool::WishBook> book = std::make_shared<wishpool::WishBook>();
  HandlerTable handlers;
};

TEST_F(WishPoolServer, EachWishIsPaidByItsCoinThenItsMoneyAndRefusedWhenShort) {
  struct Case {
    bool golden, bless;
    std::int32_t gold, silver, goldCoins, silverCoins;
    bool paid;
    std::int32_t goldAfter, silverAfter, goldCoinsAfter, silverCoinsAfter;
  };
  // Coins go first, one a draw, and money covers the rest. A blessing with 4 coins still owes 6 *
  // 10 = 60 gold: 100 gold leave 40, while 59 refuse the whole wish and the 4 coins stay.
  const Case cases[] = {
      {true, false, 200, 0, 1, 0, true, 200, 0, 0, 0},      // a gold coin
      {true, false, 200, 0, 0, 0, true, 190, 0, 0, 0},      // else 10 gold
      {true, false, 9, 0, 0, 0, false, 9, 0, 0, 0},         // short
      {false, false, 0, 0, 0, 2, true, 0, 0, 0, 1},         // a silver coin
      {false, false, 0, 1000, 0, 0, true, 0, 0, 0, 0},      // else the silver price
      {false, false, 0, 999, 0, 0, false, 0, 999, 0, 0},    // short
      {true, true, 100, 0, 4, 0, true, 40, 0, 0, 0},        // bless: 4 coins and 6 x 10 gold
      {true, true, 0, 0, 12, 0, true, 0, 0, 2, 0},          // bless: 10 of 12 coins
      {true, true, 59, 0, 4, 0, false, 59, 0, 4, 0},        // bless: short of the rest
      {false, true, 500, 5000, 9, 9, false, 500, 5000, 9, 9},  // no silver bless
  };
  for (const Case& c : cases) {
    state.set("gold", c.gold);
    state.set("silver", c.silver);
    state.set("wishPoolGoldenCount", c.goldCoins);
    state.set("wishPoolSilveryCount", c.silverCoins);
    // Emptied for each case so that no plain wish gets near the pool limit, where it would turn
    // into a princess wish.
    state.wishGoldPool.clear();
    state.wishSilverPool.clear();
    const HandlerAnswer answer = wish(c.golden, c.bless);
    const std::string label = std::string(c.golden ? "gold" : "silver") + (c.bless ? " bless" : "") + " gold " +
                              std::to_string(c.gold) + " coins " + std::to_string(c.goldCoins);
    EXPECT_EQ(answer.body.has_value(), c.paid) << label << ": " << answer.why;
    EXPECT_EQ(state.getInt("gold"), c.goldAfter) << label;
    EXPECT_EQ(state.getInt("silver"), c.silverAfter) << label;
    EXPECT_EQ(state.getInt("wishPoolGoldenCount"), c.goldCoinsAfter) << label;
    EXPECT_EQ(state.getInt("wishPoolSilveryCount"), c.silverCoinsAfter) << label;
    if (answer.body) {
      EXPECT_EQ((*answer.body)["gold"].toInt(), c.goldAfter) << label;
    }
  }
}

TEST_F(WishPoolServer, DrawsFollowTheOddsAndStayInTheirPoolUntilCleared) {
  // Gold odds 10, 5, 5 (total 20); silver 20, 30 (total 50).
  draws = {0.0, 0.55, 0.99};
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(wish(true).body);
  // Half of 50 is 25, past the 20 of row 1. Rows 2 and 3 have no silver odds, so row 4 comes out.
  draws = {0.5};
  state.set("silver", 1500);
  const HandlerAnswer silver = wish(false);
  ASSERT_TRUE(silver.body) << silver.why;
  EXPECT_EQ(state.wishGoldPool, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(state.wishSilverPool, (std::vector<std::int32_t>{4}));
  EXPECT_FALSE((*silver.body)["isDice"].toBool());
  // Without a die the answer carries 1 point, the factor that leaves a draw as it is.
  EXPECT_EQ((*silver.body)["dicePoint"].toInt(), 1);
  EXPECT_EQ(pairs((*silver.body)["dropData"]), (std::vector<std::pair<int, int>>{{2, 2001}}));
  // The answer to a silver wish carries the gold pool too, in the order drawn.
  EXPECT_EQ(pairs((*silver.body)["wishPoolGolden"]), (std::vector<std::pair<int, int>>{{1, 11}, {3, 3001}, {120, 20}}));
  // One point a wish, whichever the pool: three gold and one silver.
  EXPECT_EQ((*silver.body)["wishScore"].toInt(), 4);
  EXPECT_EQ(stack(104, 3001), 2) << "nothing reaches the warehouse before the pool is cleared";
  // Besides the row ids in wishGoldPool, the state keeps the pool in its login form, bytes under a
  // $bytes key. The two have to change together.
  EXPECT_EQ(pairs(amf::Value::byteArray(state.get("wishPoolGolden")["$bytes"].get<std::vector<std::uint8_t>>())).size(),
            3u) << "the next login shows the pool";

  // The three drawn rows are handed out here: a first item 11, one more on the two cards already
  // held, and loot 20, which goes to the loots and not to the items.
  const HandlerAnswer cleared = clear(true);
  ASSERT_TRUE(cleared.body) << cleared.why;
  EXPECT_TRUE(state.wishGoldPool.empty());
  EXPECT_EQ(state.wishSilverPool.size(), 1u) << "only the pool asked for";
  EXPECT_TRUE(pairs((*cleared.body)["wishPoolGolden"]).empty());
  EXPECT_EQ(pairs((*cleared.body)["wishPoolSilvery"]).size(), 1u);
  EXPECT_EQ(stack(1, 11), 1);
  EXPECT_EQ(stack(104, 3001), 3);
  EXPECT_EQ((*cleared.body)["updateItems"].elements().size(), 2u);
  ASSERT_EQ((*cleared.body)["updateLoots"].elements().size(), 1u);
  EXPECT_EQ((*cleared.body)["updateLoots"][0]["lootId"].toInt(), 20);
  // A repeat must not hand the same rows out twice.
  const HandlerAnswer again = clear(true);
  EXPECT_FALSE(again.body);
  EXPECT_EQ(again.error, wishpool::POOL_EMPTY);
}

TEST_F(WishPoolServer, APrincessWishMovesThePoolAndMultipliesItsDrawByTheDie) {
  state.set("gold", 1000);
  draws = {0.0};
  ASSERT_TRUE(wish(true).body);  // row 1 into the gold pool (the coin)
  // Bless magic: ten draws of row 2, then the die at 0.4 -> 3 points.
  draws = std::vector<double>(10, 0.6);
  // 0.6 of 20 is 12, inside the 10 to 15 of row 2. The die's number has to stand last, as the die
  // is thrown after the ten rows are drawn.
  draws.push_back(0.4);
  const HandlerAnswer bless = wish(true, true);
  ASSERT_TRUE(bless.body) << bless.why;
  EXPECT_TRUE((*bless.body)["isDice"].toBool());
  EXPECT_EQ((*bless.body)["dicePoint"].toInt(), 3);
  EXPECT_EQ(pairs((*bless.body)["dropData"]).size(), 10u);
  EXPECT_TRUE(pairs((*bless.body)["wishPoolGolden"]).empty());
  EXPECT_TRUE(state.wishGoldPool.empty());
  EXPECT_EQ(stack(1, 11), 1) << "the pool before the wish, once";
  EXPECT_EQ(stack(104, 3001), 2 + 10 * 3) << "the draw times the points";
  // The only gold coin went to the first wish, so the ten draws at 10 gold take 100 from 1000.
  EXPECT_EQ(state.getInt("gold"), 900);

  // A plain wish that fills its pool to the limit is a princess wish too.
  state.set("silver", 100000);
  // With no numbers left, each draw is 0.0 and gives row 1. The 100000 silver pay for 100 wishes
  // at 1000, so a POOL_LIMIT above 100 would need more silver here.
  draws = {};
  for (std::size_t n = 1; n < wishpool::POOL_LIMIT; ++n) ASSERT_FALSE((*wish(false).body)["isDice"].toBool());
  // One number for the row and one for the die, where 0.999 reaches the last face.
  draws = {0.0, 0.999};
  const HandlerAnswer full = wish(false);
  ASSERT_TRUE(full.body);
  EXPECT_TRUE((*full.body)["isDice"].toBool());
  EXPECT_EQ((*full.body)["dicePoint"].toInt(), wishpool::DIE_FACES);
  EXPECT_TRUE(state.wishSilverPool.empty());
  EXPECT_EQ(stack(2, 2001), 0) << "row 1 drawn each time (the first of the silver odds)";
  // Three amounts meet in this stack: 1 from the gold pool at the blessing, the POOL_LIMIT - 1
  // rows waiting in the silver pool, counted once, and the last draw times DIE_FACES.
  EXPECT_EQ(stack(1, 11), 1 + (wishpool::POOL_LIMIT - 1) + wishpool::DIE_FACES);
}

}  // namespace
