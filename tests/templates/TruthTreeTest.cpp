/*
 * Checks how truth-tree rank and leaf rows add up to a player's bonuses. The fixture fills both
 * tables with small numbers from which each source can be recognised. The first test covers the
 * lookups by level, and the others feed byte blobs to getUserTreeAddProperties(), which combines
 * ranks, finished levels and the open leaves of the current level. A blob's read position must
 * stay at 0 throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "templates/QXGlobalFunction.h"
#include "tests/templates/RegistryFixture.h"

namespace {

namespace G = QXGlobalFunction;
using Bytes = std::vector<std::uint8_t>;

// Two levels: ranks give attack (8) and crit (10); leaf i of a level gives
// kind i + 1 the value 10 x level + i, listed out of index order.
class TruthTree : public RegistryFixture {
 protected:
  TruthTree() {
    fill(registry().truthTreeRankLoader, "id\tlvl\tattack\tcrit\n1\t1\t5\t0\n2\t2\t7\t3\n");
    std::string leaves = "id\tlvl\tindex\ttype\tvalue\n";
    int id = 1;
    for (int lvl = 1; lvl <= 2; ++lvl)
      for (int i = 9; i >= 0; --i)
        leaves += std::to_string(id++) + "\t" + std::to_string(lvl) + "\t" + std::to_string(i) + "\t" +
                  std::to_string(i + 1) + "\t" + std::to_string(10 * lvl + i) + "\n";
    fill(registry().truthTreeLoader, leaves);
  }
  // Besides the sum, this checks that reading leaves the blob's position at the start, so others
  // can read the same blob afterwards.
  static QXTreeBonuses bonuses(Bytes bytes) {
    QXByteBlob blob(std::move(bytes));
    const QXTreeBonuses result = G::getUserTreeAddProperties(blob);
    EXPECT_EQ(blob.position(), 0u);
    return result;
  }
};

TEST_F(TruthTree, LeavesInIndexOrder) {
  const auto leaves = G::getTruthTreeLeavesByLvl(2);
  ASSERT_EQ(leaves.size(), 10u);
  for (std::size_t i = 0; i < leaves.size(); ++i) EXPECT_EQ(leaves[i]->index, static_cast<std::int32_t>(i));
  EXPECT_TRUE(G::getTruthTreeLeavesByLvl(3).empty());
  EXPECT_EQ(G::getTreeRankByLvl(2)->id, 2);
  EXPECT_FALSE(G::getTreeRankByLvl(3));
  // The list covers every level up to the one asked for: attack 5 and 7 and crit 3 make three
  // entries, and the crit of 0 adds none. Level 3 has no row and changes nothing.
  EXPECT_EQ(G::getTreeRankPropertyListByLvl(2).size(), 3u);
  EXPECT_EQ(G::getTreeRankPropertyListByLvl(3).size(), 3u);  // no rank row at 3
  EXPECT_TRUE(G::getTreeRankPropertyListByLvl(0).empty());
  EXPECT_EQ(G::getLeafListProperties(2).size(), 20u);
  EXPECT_TRUE(G::getLeafListProperties(0).empty());
  // Flags go by leaf index, and leaves past the end of the list count as closed. Indexes 1 and 4
  // of level 1 give 10 + 1 and 10 + 4.
  const auto open = G::getOpenLeafProperties(1, {false, true, false, false, true});
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].value, 11);
  EXPECT_EQ(open[1].value, 14);
}

TEST_F(TruthTree, PlayerBonuses) {
  struct Case {
    const char* name;
    Bytes blob;
    QXTreeBonuses expected;
  };
  QXTreeBonuses level1Clear{};
  level1Clear[8] = 5;
  QXTreeBonuses level1Open03 = level1Clear;
  level1Open03[1] += 10;  // leaf 0 of level 1
  level1Open03[4] += 13;  // leaf 3 of level 1
  // Level 2 with leaf 9 open: both ranks, every leaf of level 1, leaf 9 of level 2.
  QXTreeBonuses level2{};
  // Kind 10 collects from three places: 3 from the rank of level 2, 19 from leaf 9 of level 1 and
  // 29 from leaf 9 of level 2, in all 51.
  level2[8] = 5 + 7;
  level2[10] = 3;
  for (int i = 0; i < 10; ++i) level2[static_cast<std::size_t>(i + 1)] += 10 + i;
  level2[10] += 29;
  // The first byte is the level; the next two hold the leaf flags from the highest bit down. 0x90
  // has bits 0 and 3 from the top set, and 0x40 in the last byte is flag 8 + 1, leaf 9. An empty
  // blob is a valid player without bonuses.
  const Case cases[] = {
      {"level 1, all clear", {1, 0x00, 0x00}, level1Clear},
      {"level 1, leaves 0 and 3", {1, 0x90, 0x00}, level1Open03},
      {"level 1, flags past leaf 9 count nothing", {1, 0x00, 0x3F}, level1Clear},
      {"level 2, leaf 9", {2, 0x00, 0x40}, level2},
      {"empty", {}, QXTreeBonuses{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bonuses(c.blob), c.expected);
  }
}

TEST_F(TruthTree, ABlobShorterThanItsRecordIsRefused) {
  // A record takes three bytes. One blob lacks both flag bytes, the other the second; each must
  // throw without moving the read position.
  for (const Bytes& bytes : {Bytes{1}, Bytes{1, 0x90}}) {
    QXByteBlob blob(bytes);
    EXPECT_THROW(G::getUserTreeAddProperties(blob), QXBlobError);
    EXPECT_EQ(blob.position(), 0u);
  }
}

}  // namespace
