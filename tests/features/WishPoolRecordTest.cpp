/*
 * Checks how the wish pool record changes when replies arrive, with no screen open. The fixture
 * gives the manager an account and a small award table; the tests then hand it a login body
 * directly, or send wish and clear replies through the function bus. Awards travel as packed
 * (type, id) pairs that are resolved against the table, so the assertions compare row ids, not
 * drop ids. A plain wish replaces both pools, while a dice wish moves one pool and its drops into
 * the "last" lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "templates/QXPoolVowAwardTemplate.h"
#include "tests/templates/RegistryFixture.h"

namespace {

using runtime::amf::Value;
using runtime::amf::Bytes;

// Rows 1..4 of the wish pool: (type 1, id 11), (3, 3001), (3, 3002), (120, 1).
class WishPoolRecord : public RegistryFixture {
 protected:
  // The table has to be filled before a reply arrives, because a pair without a matching row is
  // dropped. The starting gold, silver and score are nonzero, so a test can tell a value left
  // alone from one set to 0.
  WishPoolRecord() {
    fill(registry().vowAwardTemplateLoader,
         "id\tdrop_type\tdrop_id\tgolden_odds\tsilvery_odds\tsort_id\tquality\n"
         "1\t1\t11\t10\t20\t101\t1\n2\t3\t3001\t5\t0\t102\t2\n3\t3\t3002\t0\t5\t103\t3\n4\t120\t1\t1\t1\t104\t4\n");
    manager.setRecords({&account, nullptr, nullptr});
    account.setGold(100);
    account.setSilver(900);
    account.wishScore = 7;
  }
  // A blob of (type, id) pairs.
  static Value blob(std::vector<std::pair<int, int>> pairs) {
    // Five bytes go out per pair: the type, then the id with its highest byte first. (3, 3001)
    // becomes 03 00 00 0B B9. The type is cut to one byte, so it must stay within 0..255; 120
    // fits.
    Bytes bytes;
    for (auto [type, id] : pairs) {
      bytes.push_back(static_cast<std::uint8_t>(type));
      for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>((id >> shift) & 0xFF));
    }
    return Value::byteArray(std::move(bytes));
  }
  // Keeps order and duplicates, so a comparison also checks where an award sits in the list. Rows
  // are dereferenced without a check and must not be null.
  static std::vector<std::int32_t> ids(const QXVowPoolAwardInfo::Rows& rows) {
    std::vector<std::int32_t> out;
    for (const auto& row : rows) out.push_back(row->id);
    return out;
  }
  // Takes the route of a network reply: the message id as text is the key the function bus looks
  // up. The result field is set here, so the bodies in the tests list just the fields under test.
  void reply(std::int32_t id, Value body) {
    body.set("result", 888);
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
  }

  // The declaration order matters. The manager is handed the account's address, so the account is
  // built first and destroyed last, and pool can bind to a member of manager only once manager
  // exists.
  QXUserInfo account;
  QXVowPoolAwardInfoManager manager;
  QXVowPoolAwardInfo& pool = manager.vowPoolAwardInfo;
};

// Feeds the login body straight to the manager. The unknown pair sits in the middle of the blob on
// purpose: reading must step over its five bytes and still find (120, 1), which is row 4.
TEST_F(WishPoolRecord, TheLoginFillsCoinsAndPoolsSkippingUnknownPairs) {
  EXPECT_EQ(pool.princessWishCount, 1) << "before any wish";
  manager.onRecvVowLoginInfo(Value::object({{"wishPoolGoldenCount", 3},
                                            {"wishPoolSilveryCount", 2},
                                            {"wishPoolGolden", blob({{3, 3001}, {9, 9}, {120, 1}})},
                                            {"wishPoolSilvery", blob({})}}));
  EXPECT_EQ(pool.vowGold, 3);
  EXPECT_EQ(pool.vowSilver, 2);
  EXPECT_EQ(ids(pool.goldAwardItems), (std::vector<std::int32_t>{2, 4})) << "(9, 9) has no row; the pairs after it count";
  EXPECT_TRUE(pool.silverAwardItems.empty());
}

TEST_F(WishPoolRecord, APlainWishReplacesBothPoolsAndAppliesOnlyTheCountsItCarries) {
  // Seeds the golden pool so that its emptiness after the reply proves a replacement, although the
  // wish itself was a silver one.
  pool.goldAwardItems = {registry().vowAwardTemplateLoader->getValue(2)};
  std::vector<std::string> heard;
  QXFunctionScope bus;
  // Two separate variables have two addresses, which keeps the two listener ids distinct even
  // though both share the address of heard.
  const char a = 0, b = 0;
  bus.registerFunction(QXGlobaldef::BLESS_MAGIC_WISH, QXFunctionId{&heard, &a}, [&](const QXFunctionArgs&) { heard.push_back("bless"); });
  bus.registerFunction(QXGlobaldef::UPDATE_SCORE, QXFunctionId{&heard, &b}, [&](const QXFunctionArgs&) { heard.push_back("score"); });
  reply(QXDownwardProtocol::WISH, Value::object({{"isGolden", false},
                                                 {"isDice", false},
                                                 {"dicePoint", 1},
                                                 {"wishPoolSilvery", blob({{1, 11}, {3, 3002}})},
                                                 {"wishPoolGolden", blob({})},
                                                 {"dropData", blob({{3, 3002}})},
                                                 {"wishPoolSilveryCount", 0},
                                                 {"wishPoolGoldenCount", -1},
                                                 {"silver", -1},
                                                 {"gold", 0}}));
  // Compared before the second reply, as heard is not cleared in between. The score event is
  // expected even though this body carries no score.
  EXPECT_EQ(heard, (std::vector<std::string>{"bless", "score"}));
  EXPECT_TRUE(pool.goldAwardItems.empty()) << "an empty golden blob empties the golden pool";
  EXPECT_EQ(ids(pool.silverAwardItems), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(ids(pool.dropItems), (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(pool.lastDropItems.empty());
  EXPECT_EQ(account.silver(), 900) << "-1 leaves silver";
  EXPECT_EQ(account.gold(), 0) << "0 sets gold";
  EXPECT_EQ(pool.vowSilver, 0);
  EXPECT_EQ(pool.vowGold, 0) << "-1 leaves the coins";
  EXPECT_EQ(account.wishScore, 7) << "a reply without a score leaves it";
  // This body has no pools, counts or drops, so the score is the one value expected to move.
  reply(QXDownwardProtocol::WISH, Value::object({{"isGolden", true}, {"isDice", false}, {"wishScore", 12}}));
  EXPECT_EQ(account.wishScore, 12);
  EXPECT_EQ(ids(pool.dropItems), (std::vector<std::int32_t>{3})) << "an empty drop keeps the last";
}

TEST_F(WishPoolRecord, APrincessWishMovesOnlyItsPoolAndGathersWhatWentToTheWarehouse) {
  // Both pools start with one row, so the test can see one move while the other stays, even though
  // the reply carries empty blobs for both.
  pool.goldAwardItems = {registry().vowAwardTemplateLoader->getValue(2)};
  pool.silverAwardItems = {registry().vowAwardTemplateLoader->getValue(3)};
  reply(QXDownwardProtocol::WISH, Value::object({{"isGolden", true},
                                                 {"isDice", true},
                                                 {"dicePoint", 3},
                                                 {"wishPoolSilvery", blob({})},
                                                 {"wishPoolGolden", blob({})},
                                                 {"dropData", blob({{1, 11}, {1, 11}})}}));
  EXPECT_TRUE(pool.isPrincessWish);
  EXPECT_TRUE(pool.isGoldenWish);
  EXPECT_EQ(pool.princessWishCount, 3);
  EXPECT_EQ(ids(pool.lastGoldAwardItems), (std::vector<std::int32_t>{2, 1, 1})) << "the pool before, then the drops";
  EXPECT_TRUE(pool.goldAwardItems.empty());
  EXPECT_EQ(ids(pool.silverAwardItems), (std::vector<std::int32_t>{3})) << "the silver pool stays";
  EXPECT_EQ(ids(pool.lastDropItems), (std::vector<std::int32_t>{1, 1}));
  bool cleared = false;
  QXFunctionScope bus;
  const char owner = 0;
  bus.registerFunction(QXGlobaldef::CLEARN_WISH_POOL, QXFunctionId{&cleared, &owner}, [&](const QXFunctionArgs&) { cleared = true; });
  // A dice reply under the clear message is handled like a dice wish, here for silver. Its golden
  // blob names row 4, yet the golden pool must stay empty, since the reply belongs to the other
  // pool.
  reply(QXDownwardProtocol::CLEAR_WISH_POOL, Value::object({{"isGolden", false},
                                                            {"isDice", true},
                                                            {"dicePoint", 2},
                                                            {"wishPoolSilvery", blob({})},
                                                            {"wishPoolGolden", blob({{120, 1}})},
                                                            {"dropData", blob({})}}));
  EXPECT_TRUE(cleared);
  EXPECT_EQ(ids(pool.lastSilverAwardItems), (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(pool.silverAwardItems.empty());
  EXPECT_TRUE(pool.goldAwardItems.empty()) << "a silver princess reply leaves the gold pool";
  // The two rows are left from the golden wish above; nothing has consumed them in between.
  EXPECT_EQ(ids(pool.lastDropItems), (std::vector<std::int32_t>{1, 1})) << "an empty drop adds nothing";
}

}  // namespace
