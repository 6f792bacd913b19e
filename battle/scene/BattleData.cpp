/*
 * Turns born rows into numbered waves and answers which rows a wave spawns and whether all waves
 * are done. A wave number passes through getCurrentBatch to a group, directly or by the shuffled
 * trials order, and the finished test takes the same path. Rows have to be grouped before the
 * first trials lookup, because that lookup draws its order once from batchSum and keeps it.
 */
#include "battle/scene/BattleData.h"

#include "core/QXGlobalFunction.h"
#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"

std::int32_t BattleData::getBatchIndex() const { return runtime::cutInt32(currentBatchData.getValue()); }
void BattleData::setBatchIndex(std::int32_t n) { currentBatchData.setValue(n); }
std::int32_t BattleData::currentObstacleNum() const { return runtime::cutInt32(currentObstacleData.getValue()); }

const BattleData::BornRowGroups& BattleData::createBatchMonsterBornTemplateMap(const BornRowList& rows) {
  std::map<std::int32_t, BornRowList> byBatchNum;
  for (const auto& row : rows) {
    if (row && row->batch_num >= 1) byBatchNum[row->batch_num].push_back(row);
  }
  batchMonsterBornTemplateMap.clear();
  std::int32_t wave = 0;
  // Walking the ordered map numbers the groups: rows with batch_num 7, 3, 7 give wave 1 the row of
  // 3 and wave 2 both rows of 7.
  for (auto& [batchNum, group] : byBatchNum) batchMonsterBornTemplateMap.emplace(++wave, std::move(group));
  batchSum = std::max(batchSum, wave);
  return batchMonsterBornTemplateMap;
}

bool BattleData::isTrials() const {
  return currentTollgateTemplate && currentTollgateTemplate->type == QXTollgateTemplate::FIGHT_TYPE_TRIALS_FIGHT;
}

const std::vector<std::int32_t>& BattleData::trialsOrder() {
  if (!randomMonsterBatchIndexList) {
    std::vector<std::int32_t> candidates;
    for (std::int32_t i = 1; i <= batchSum; ++i) candidates.push_back(i);
    QXRandomSeed random(QXGlobalFunction::getUserRandowSeed());
    std::vector<std::int32_t> order;
    // Draws without putting back, so each group comes up once. With batchSum 3 and draws of 0.5,
    // 0.5 and 0, the indexes 1, 1 and 0 take 2, then 3, then 1.
    while (!candidates.empty()) {
      const auto count = static_cast<std::int32_t>(candidates.size());
      std::int32_t index = runtime::cutInt32(count * random.rand());
      if (index >= count) index = count - 1;
      if (index < 0) index = 0;
      order.push_back(candidates[static_cast<std::size_t>(index)]);
      candidates.erase(candidates.begin() + index);
    }
    randomMonsterBatchIndexList = std::move(order);
  }
  return *randomMonsterBatchIndexList;
}

std::int32_t BattleData::getCurrentBatch(std::int32_t n) {
  if (!isTrials()) return n;
  const auto& order = trialsOrder();
  if (order.empty() || n < 0) return 0;  // no group
  // Waves count from 1 but the order from index 0: with the order 2, 3, 1, wave 1 uses group 3,
  // wave 2 group 1, and wave 3 wraps round to group 2.
  return order[static_cast<std::size_t>(n) % order.size()];
}

const BattleData::BornRowList* BattleData::getCurrentBatchMonsterBornTemplateList(std::int32_t n) {
  const auto it = batchMonsterBornTemplateMap.find(getCurrentBatch(n));
  return it == batchMonsterBornTemplateMap.end() ? nullptr : &it->second;
}

bool BattleData::everyBatchFinished() {
  if (batchSum < 1) return false;
  for (std::int32_t wave = 1; wave <= batchSum; ++wave) {
    if (const auto flag = monsterBatchFinishedMap.find(wave); flag != monsterBatchFinishedMap.end() && flag->second)
      continue;
    // Without its flag a wave must at least have started; a row with monsters to spawn then still
    // holds the result at false.
    if (!batchMonsterInfos.contains(wave)) return false;
    const BornRowList* rows = getCurrentBatchMonsterBornTemplateList(wave);
    if (rows) {
      for (const auto& row : *rows) {
        if (row->monsterCount() > 0) return false;
      }
    }
  }
  return true;
}

void BattleData::addUserDamageStatistics(const std::string& userID, double amount) {
  userDamageStatisticsMap[userID] += amount;
}

double BattleData::getUserDamageStatistics(const std::string& userID) const {
  const auto it = userDamageStatisticsMap.find(userID);
  return it == userDamageStatisticsMap.end() ? 0 : it->second;
}

void BattleData::dispose() {
  currentTollgateTemplate = nullptr;
  batchMonsterBornTemplateMap.clear();
  firstMonsterBornTemplate = nullptr;
  randomMonsterBatchIndexList.reset();
  monsterBatchFinishedMap.clear();
  batchMonsterInfos.clear();
  monsterRoadPathMap.clear();
  userOperationDataList.clear();
  fightDataList.clear();
  warriorCountMap.clear();
  preWarriorCountMap.clear();
  userTowerCountMap.clear();
  princessSkillLaunchTicks.clear();
  userDamageStatisticsMap.clear();
}

std::optional<std::int32_t> BattleData::getPrincessSkillLaunchTick(const PrincessSkillKey& key) const {
  const auto found = princessSkillLaunchTicks.find(key);
  if (found == princessSkillLaunchTicks.end()) return std::nullopt;
  return found->second;
}

void BattleData::movePrincessSkillLaunchTicksBack(std::int32_t ticks) {
  // A launch at tick 500 moved back by 100 reads 400, so the time counted since it grows by 100.
  for (auto& [key, tick] : princessSkillLaunchTicks) tick -= ticks;
}
