#pragma once
// The record of one started wave: its number, its spawned monsters still
// alive and the counts the wave rules read. Plain data.
#include <cstdint>
#include <memory>
#include <vector>

class QXMonster;

class BatchMonsterInfo {
 public:
  std::int32_t batchIndex = 0;
  // Spawned and alive; a killed monster leaves the list.
  std::vector<std::shared_ptr<QXMonster>> batchMonsters;
  std::int32_t monsterShowCount = 0;
  // Killed while this was the most recent wave.
  std::int32_t monsterDeadCount = 0;
  // Nothing assigns it unless the wave start does.
  std::int32_t monsterTotalCount = 0;
};
