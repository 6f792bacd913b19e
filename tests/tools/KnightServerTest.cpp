/*
 * Drives the dev server's knight handlers directly, with no socket or login, and checks the bytes
 * they produce. The fixture holds one account state and a handler table; opening a leaf goes
 * through the table and changes that state, so the calls within a test build on each other and
 * their order matters. The ranking test calls the encoder and the push builder, then inflates a
 * push to look inside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/zlib.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Knight.h"

namespace {

using runtime::amf::Value;

class KnightServer : public ::testing::Test {
 protected:
  static DevScenario::Account account() {
    DevScenario::Account a;
    a.userid = "10001";
    // The first byte is the level and the bytes after it are the open leaves as bits, highest bit
    // first: {1, 0x80, 0} is level 1 with leaf 0 open.
    a.loginParts = {nlohmann::json{{"honourPoint", 250}, {"truthOfTree", {{"$bytes", {1, 0, 0}}}}}};
    return a;
  }
  // Level 1: leaves 0 to 2 at 100 honour; level 2 exists in the rank table.
  static std::shared_ptr<knight::KnightBook> book() {
    auto b = std::make_shared<knight::KnightBook>();
    b->leafPrices[1] = {{0, 100}, {1, 100}, {2, 100}};
    b->topLevel = 2;
    return b;
  }
  HandlerAnswer open(std::int32_t index) {
    return table.at(QXUpwardProtocol::ADD_TREE_POINT)(state, Value::object({{"index", index}}));
  }
  std::vector<int> treeBytes() const {
    std::vector<int> out;
    const nlohmann::json tree = state.get("truthOfTree");
    for (const auto& b : tree["$bytes"]) out.push_back(b.get<int>());
    return out;
  }

  AccountState state{account()};
  HandlerTable table;
  void SetUp() override { knight::addHandlers(table, book()); }
};

TEST_F(KnightServer, LeavesOpenInOrderForHonourAndTheLastRaisesTheLevel) {
  // The 250 honour would cover the price of 100, so only the order can cause this refusal.
  const HandlerAnswer outOfOrder = open(2);
  EXPECT_FALSE(outOfOrder.body.has_value());
  EXPECT_EQ(outOfOrder.error, knight::LEAF_NOT_OPENABLE);

  const HandlerAnswer first = open(0);
  ASSERT_TRUE(first.body.has_value());
  EXPECT_EQ((*first.body)["result"].toInt(), 888);
  EXPECT_EQ((*first.body)["honourPoint"].toInt(), 150);
  EXPECT_EQ((*first.body)["truthOfTree"].bytes(), (runtime::amf::Bytes{1, 0x80, 0}));
  EXPECT_EQ(state.getInt("honourPoint"), 150) << "kept for the next login";
  EXPECT_EQ(treeBytes(), (std::vector<int>{1, 0x80, 0}));
  EXPECT_EQ(open(0).error, knight::LEAF_NOT_OPENABLE) << "already open";
  EXPECT_EQ(open(7).error, knight::LEAF_NOT_OPENABLE) << "no such leaf";

  ASSERT_TRUE(open(1).body.has_value());
  // Two leaves have taken 200 of the 250, and the 50 left is below the price; the refusal must
  // take nothing.
  const HandlerAnswer poor = open(2);
  EXPECT_EQ(poor.error, knight::HONOUR_LACKING);
  EXPECT_EQ(state.getInt("honourPoint"), 50);

  // Exactly the price, so the boundary case has to succeed.
  state.set("honourPoint", 100);
  ASSERT_TRUE(open(2).body.has_value());
  EXPECT_EQ(treeBytes(), (std::vector<int>{2, 0, 0})) << "the level's last leaf: the next level, no leaf open";
  EXPECT_EQ(open(0).error, knight::LEAF_NOT_OPENABLE) << "level 2 has no leaves in this book";
}

TEST_F(KnightServer, RankingsListTenThenTheRestWithASeparatorOnlyWhenFewer) {
  const std::string few = knight::rankingBytes({{"0a", 5}, {"0b", 9}});
  // Higher count first; each entry is an id length, the id bytes, and two four-byte numbers, so 2
  // * 10 + 1 separator = 21. The explicit length keeps the embedded zeros.
  EXPECT_EQ(few, std::string("\x01\x0b\0\0\0\x09\0\0\0\0\x01\x0a\0\0\0\x05\0\0\0\0\0", 21));
  std::vector<knight::Flowers> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back({"c" + std::string(1, "0123456789ab"[i]), 100 - i});
  const std::string many = knight::rankingBytes(twelve);
  // Ten full entries of 10 bytes, then two of only length and id: 104 bytes.
  EXPECT_EQ(many.size(), 10u * 10 + 2 * 2) << "no separator before the remainder";
  EXPECT_EQ(many.substr(many.size() - 4), std::string("\x01\xca\x01\xcb", 4));

  const AccountState* accounts[] = {&state};
  const auto pushes = knight::rankingPushes({accounts[0]});
  ASSERT_EQ(pushes.size(), 2u);
  EXPECT_EQ(pushes[0].first, QXDownwardProtocol::GET_CLASS_FLOWER_RANK);
  EXPECT_EQ(pushes[1].first, QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK);
  const auto& data = pushes[0].second["data"].bytes();
  const std::string inflated = runtime::zlib::inflate(std::string(data.begin(), data.end()), 1 << 16);
  // An odd number of digits gets a leading zero: 10001 becomes 01 00 01, after its length 3.
  EXPECT_NE(inflated.find(std::string("\x03\x01\x00\x01", 4)), std::string::npos) << "the account's id 10001 as bytes";
}

}  // namespace
