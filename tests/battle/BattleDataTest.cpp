// The battle state record: wave groups (and the sound handling of gaps and
// waves with nothing to spawn), the trials order of batch groups, counters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/BattleData.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

// Makes a row with just the fields that wave grouping reads. The default monster list names 13001,
// which the fixture loads, so a row made without a list has something to spawn.
BattleData::BornRow bornRow(const std::string& id, int batchNum, const std::string& monsters = "13001,") {
  auto row = std::make_shared<QXTollgateMonsterTemplate>();
  row->id = id;
  row->batch_num = batchNum;
  row->monster_ids = monsters;
  return row;
}

// Gives an empty result for a null list as well as for an empty one; where the difference matters,
// the tests compare the pointer with nullptr.
std::vector<std::string> idsOf(const BattleData::BornRowList* rows) {
  std::vector<std::string> ids;
  if (rows)
    for (const auto& row : *rows) ids.push_back(row->id.value_or(""));
  return ids;
}

class BattleDataTest : public battletables::BattleTablesFixture {
 protected:
  // Loads the one monster that the default rows refer to. Whether a wave has anything to spawn
  // depends on this table, so 99999 can serve as an unknown id.
  BattleDataTest() { EXPECT_EQ(loadText("monster_info.txt", "monster_id\tname\n13001\t史莱姆\n"), ""); }

  void makeTrials() {
    auto tollgate = std::make_shared<QXTollgateTemplate>();
    tollgate->type = QXTollgateTemplate::FIGHT_TYPE_TRIALS_FIGHT;
    data_.currentTollgateTemplate = tollgate;
  }

  BattleData data_;
};

TEST_F(BattleDataTest, RowsAreGroupedByWaveInTheirOrder) {
  // The waves are interleaved on purpose: a and c meet in wave 1 and b and d in wave 2, each in
  // input order. Waves are numbered from 1, and both 0 and 4 give null.
  data_.createBatchMonsterBornTemplateMap(
      {bornRow("a", 1), bornRow("b", 2), bornRow("c", 1), bornRow("d", 2), bornRow("e", 3)});
  EXPECT_EQ(data_.batchSum, 3);
  EXPECT_EQ(idsOf(data_.getCurrentBatchMonsterBornTemplateList(1)), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(idsOf(data_.getCurrentBatchMonsterBornTemplateList(2)), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(idsOf(data_.getCurrentBatchMonsterBornTemplateList(3)), std::vector<std::string>{"e"});
  EXPECT_EQ(data_.getCurrentBatchMonsterBornTemplateList(4), nullptr);
  EXPECT_EQ(data_.getCurrentBatchMonsterBornTemplateList(0), nullptr);
}

TEST_F(BattleDataTest, AGapInTheBatchNumbersLeavesConsecutiveWaves) {
  // 1, 2, 4 would leave wave 3 without rows and wave 4 never started: a fight only lost.
  data_.createBatchMonsterBornTemplateMap({bornRow("a", 1), bornRow("b", 2), bornRow("d", 4), bornRow("z", 0)});
  EXPECT_EQ(data_.batchSum, 3);
  EXPECT_EQ(idsOf(data_.getCurrentBatchMonsterBornTemplateList(3)), std::vector<std::string>{"d"});
  for (int wave = 1; wave <= 3; ++wave) {
    // A wave is marked as started by its info entry and as finished by its flag; both are set here
    // for the three renumbered waves.
    data_.batchMonsterInfos[wave] = std::make_shared<BatchMonsterInfo>();
    data_.monsterBatchFinishedMap[wave] = true;
  }
  EXPECT_TRUE(data_.everyBatchFinished());
}

TEST_F(BattleDataTest, AStartedWaveWithNothingToSpawnCountsAsFinished) {
  // Wave 2 has two rows and still nothing to spawn: one has no monster list, the other names an id
  // without a row. It counts as finished only once its info entry exists, and wave 1 must still be
  // finished by its own flag.
  data_.createBatchMonsterBornTemplateMap({bornRow("a", 1), bornRow("b", 2, ""), bornRow("c", 2, "99999,")});
  EXPECT_FALSE(data_.everyBatchFinished());
  data_.monsterBatchFinishedMap[1] = true;
  EXPECT_FALSE(data_.everyBatchFinished());  // wave 2 has not started yet
  data_.batchMonsterInfos[2] = std::make_shared<BatchMonsterInfo>();
  EXPECT_TRUE(data_.everyBatchFinished());  // no cursor will ever set its flag
  data_.monsterBatchFinishedMap[1] = false;
  EXPECT_FALSE(data_.everyBatchFinished());
  // A record without waves must not count as finished, although no wave in it is open.
  EXPECT_FALSE(BattleData().everyBatchFinished());  // no waves at all
}

TEST_F(BattleDataTest, TrialsOrderOfBatchGroups) {
  struct Case {
    int batchSum;
    std::vector<std::pair<int, int>> waveToGroup;
  };
  const Case cases[] = {
      {15, {{1, 2}, {2, 3}, {14, 15}, {15, 1}, {16, 2}, {30, 1}, {31, 2}}},
      {1, {{1, 1}, {2, 1}, {7, 1}}},
      {3, {{1, 2}, {2, 3}, {3, 1}, {4, 2}}},
      {199, {{1, 2}, {198, 199}, {199, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batchSum);
    BattleData data;
    data.currentTollgateTemplate = std::make_shared<QXTollgateTemplate>();
    data.currentTollgateTemplate->type = QXTollgateTemplate::FIGHT_TYPE_TRIALS_FIGHT;
    BattleData::BornRowList rows;
    // Each group gets a single row whose id is the group's number, so the id read back tells which
    // group was used.
    for (int i = 1; i <= c.batchSum; ++i) rows.push_back(bornRow(std::to_string(i), i));
    data.createBatchMonsterBornTemplateMap(rows);
    for (const auto& [wave, group] : c.waveToGroup) {
      EXPECT_EQ(data.getCurrentBatch(wave), group) << "wave " << wave;
      EXPECT_EQ(idsOf(data.getCurrentBatchMonsterBornTemplateList(wave)),
                std::vector<std::string>{std::to_string(group)});
    }
    // The index list is optional and must exist before its size is read. It is filled only for
    // trials; the check below finds it unset after a lookup outside them.
    ASSERT_TRUE(data.randomMonsterBatchIndexList.has_value());
    EXPECT_EQ(data.randomMonsterBatchIndexList->size(), static_cast<std::size_t>(c.batchSum));
  }
  // Outside trials a wave uses its own group.
  data_.createBatchMonsterBornTemplateMap({bornRow("a", 1), bornRow("b", 2)});
  EXPECT_EQ(data_.getCurrentBatch(1), 1);
  EXPECT_FALSE(data_.randomMonsterBatchIndexList.has_value());
  makeTrials();
  EXPECT_EQ(data_.getCurrentBatch(-1), 0);  // no group, no read out of bounds
}

TEST_F(BattleDataTest, CountersNeverGoBelowZeroAndReadZeroUnwritten) {
  EXPECT_EQ(data_.getLocalUserWarriorCount(7), 0);
  // Removing at zero leaves zero instead of going to -1; otherwise the two additions that follow
  // would end at 0 rather than 1.
  data_.removeLocalUserWarriorCount(7);
  EXPECT_EQ(data_.getLocalUserWarriorCount(7), 0);
  data_.addLocalUserWarriorCount(7);
  data_.addLocalUserWarriorCount(7);
  data_.removeLocalUserWarriorCount(7);
  EXPECT_EQ(data_.getLocalUserWarriorCount(7), 1);
  data_.addPreLocalUserWarriorCount(3);
  data_.removePreLocalUserWarriorCount(3);
  data_.removePreLocalUserWarriorCount(3);
  EXPECT_EQ(data_.getPreLocalUserWarriorCount(3), 0);
  data_.addUserTowerCount("u1");
  EXPECT_EQ(data_.getUserTowerCount("u1"), 1);
  EXPECT_EQ(data_.getUserTowerCount("u2"), 0);

  EXPECT_EQ(data_.getUserDamageStatistics("u1"), 0);
  data_.addUserDamageStatistics("u1", 12.5);
  data_.addUserDamageStatistics("u1", 7.25);
  // Damage adds up per user. 12.5 and 7.25 are exact in binary, so the sum can be compared for
  // equality.
  EXPECT_EQ(data_.getUserDamageStatistics("u1"), 19.75);

  data_.setBatchIndex(4);
  EXPECT_EQ(data_.getBatchIndex(), 4);
  // The value is cut to two decimals, not rounded: 2.999 becomes 2.99, where rounding would give
  // 3. The count then takes the whole part, 2.
  data_.currentObstacleData.setValue(2.999);
  EXPECT_EQ(data_.currentObstacleData.getValue(), 2.99);
  EXPECT_EQ(data_.currentObstacleNum(), 2);
}

TEST_F(BattleDataTest, DisposeDropsRowsAndRoads) {
  data_.createBatchMonsterBornTemplateMap({bornRow("a", 1)});
  data_.monsterRoadPathMap[101] = std::make_shared<const MonsterRoad>();
  data_.addUserDamageStatistics("u1", 1);
  // After dispose the wave rows and roads are gone, and the damage of u1 reads 0 again, like that
  // of a user who was never counted.
  data_.dispose();
  EXPECT_TRUE(data_.batchMonsterBornTemplateMap.empty());
  EXPECT_TRUE(data_.monsterRoadPathMap.empty());
  EXPECT_EQ(data_.getUserDamageStatistics("u1"), 0);
}

}  // namespace
