#pragma once
// The battle scene's plain record of one fight: born rows grouped by wave,
// the monster roads, the operation queue, placement counters, the five
// guarded counters (hundredths holders), the per-wave records, per-user
// damage, the pre-fight wait and start flags, and the trials' order of batch
// groups. Bookkeeping only: the rules that use each field live in the scene.
// Maps are ordered (std::map), so whatever iterates them does so alike on
// every client. Reads of a counter never written give 0.
//
// Wave groups: the born rows are grouped by batch_num in their given order and
// the groups numbered 1, 2, ... by ascending batch_num, so a table that skips
// a batch_num (1, 2, 4) still has consecutive waves and can be won. Rows with
// a batch_num below 1 belong to no wave. everyBatchFinished counts a started
// wave that has no monster to spawn as finished, for the same reason.
#include <cstdint>
#include <map>
#include <memory>
#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "battle/scene/BatchMonsterInfo.h"
#include "battle/scene/MonsterRoad.h"
#include "core/QXSafetyData.h"

class QXFightData;
class QXTollgateMonsterTemplate;
class QXTollgateTemplate;
struct UserOperation;

class BattleData {
 public:
  static constexpr std::int32_t WARRIOR_MAX_COUNT = 8;
  static constexpr std::int32_t SAME_WARRIOR_MAX = 5;
  static constexpr std::int32_t DRAG_NUM = 200;

  using BornRow = std::shared_ptr<QXTollgateMonsterTemplate>;
  using BornRowList = std::vector<BornRow>;
  using BornRowGroups = std::map<std::int32_t, BornRowList>;

  // Guarded counters.
  QXSafetyData fightPowerData;
  QXSafetyData lossLifeData;
  QXSafetyData maxLifeData;
  QXSafetyData currentObstacleData;
  QXSafetyData currentBatchData;

  // Tollgate and waves.
  std::shared_ptr<QXTollgateTemplate> currentTollgateTemplate;
  std::int32_t tollgateStar = 0;
  bool randomTollagte = false;
  BornRowGroups batchMonsterBornTemplateMap;
  std::int32_t batchSum = 0;
  std::int32_t firstBatchIndex = 1;
  BornRow firstMonsterBornTemplate;
  std::optional<std::vector<std::int32_t>> randomMonsterBatchIndexList;
  bool forceNextBatch = false;
  bool bornMonsterFinished = false;
  std::map<std::int32_t, bool> monsterBatchFinishedMap;
  std::map<std::int32_t, std::shared_ptr<BatchMonsterInfo>> batchMonsterInfos;
  std::int32_t lastBornMonsterTick = 0;
  MonsterRoadMap monsterRoadPathMap;

  // Time and start.
  double delay = 0;
  std::int32_t lastTick = 0;
  double addObstacleBeforeBornMonsterTime = 3000;
  std::int32_t gameStartTick = 1;
  bool startGame = false;
  bool paused = false;
  std::int64_t gameStartTime = 0;  // runtime ms at the game start (the fight's duration)
  double nextBatchCoolingTime = 10000;
  std::vector<std::shared_ptr<UserOperation>> userOperationDataList;

  // Participants and placement.
  std::vector<std::shared_ptr<QXFightData>> fightDataList;
  std::string fightLeaderUserID;
  bool showObstacle = false;
  std::map<std::int32_t, std::int32_t> warriorCountMap;
  std::map<std::int32_t, std::int32_t> preWarriorCountMap;
  std::map<std::string, std::int32_t> userTowerCountMap;
  std::int32_t minCreateTowerFood = 100;
  bool bitmapSmoothing = false;
  std::int32_t totalPower = 0;
  std::int32_t usedPower = 0;
  std::map<std::string, double> userDamageStatisticsMap;

  std::int32_t getBatchIndex() const;
  void setBatchIndex(std::int32_t n);
  std::int32_t currentObstacleNum() const;

  // Groups the rows into waves (see above), stores and returns them, and
  // raises batchSum to the number of waves.
  const BornRowGroups& createBatchMonsterBornTemplateMap(const BornRowList& rows);
  // The batch group that wave n uses: n itself, or the trials order in a
  // trials fight (tollgate type 5).
  std::int32_t getCurrentBatch(std::int32_t n);
  // The group of getCurrentBatch (n); null when there is none.
  const BornRowList* getCurrentBatchMonsterBornTemplateList(std::int32_t n);
  // Every wave 1 .. batchSum has its finished flag, or has started with no
  // monster to spawn. False without waves.
  bool everyBatchFinished();

  void addUserDamageStatistics(const std::string& userID, double amount);
  double getUserDamageStatistics(const std::string& userID) const;

  void addLocalUserWarriorCount(std::int32_t id) { ++warriorCountMap[id]; }
  void removeLocalUserWarriorCount(std::int32_t id) { decrease(warriorCountMap, id); }
  std::int32_t getLocalUserWarriorCount(std::int32_t id) const { return countOf(warriorCountMap, id); }
  void addPreLocalUserWarriorCount(std::int32_t id) { ++preWarriorCountMap[id]; }
  void removePreLocalUserWarriorCount(std::int32_t id) { decrease(preWarriorCountMap, id); }
  std::int32_t getPreLocalUserWarriorCount(std::int32_t id) const { return countOf(preWarriorCountMap, id); }
  void addUserTowerCount(const std::string& userID) { ++userTowerCountMap[userID]; }
  void removeUserTowerCount(const std::string& userID) { decrease(userTowerCountMap, userID); }
  std::int32_t getUserTowerCount(const std::string& userID) const { return countOf(userTowerCountMap, userID); }

  // Princess active skills: the uses the local player asked for, and the tick
  // at which each (user, princess, skill) last launched; a forced wave's
  // credit moves the launch ticks back with the buttons' cool-downs.
  struct PrincessSkillKey {
    std::string userID;
    std::int32_t princessId = 0;
    std::int32_t skillId = 0;
    auto operator<=>(const PrincessSkillKey&) const = default;
  };
  std::int32_t usePrincessSkillTimes = 0;
  std::map<PrincessSkillKey, std::int32_t> princessSkillLaunchTicks;
  void addUsePrincessSkillTimes() { ++usePrincessSkillTimes; }
  void setPrincessSkillLaunchTick(const PrincessSkillKey& key, std::int32_t tick) { princessSkillLaunchTicks[key] = tick; }
  // The tick of that skill's last launch, or nullopt.
  std::optional<std::int32_t> getPrincessSkillLaunchTick(const PrincessSkillKey& key) const;
  void movePrincessSkillLaunchTicksBack(std::int32_t ticks);

  void dispose();

 private:
  template <class Map, class Key>
  static void decrease(Map& map, const Key& key) {
    const auto it = map.find(key);
    if (it != map.end() && it->second > 0) --it->second;
  }
  template <class Map, class Key>
  static std::int32_t countOf(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
  }

  bool isTrials() const;
  const std::vector<std::int32_t>& trialsOrder();
};
