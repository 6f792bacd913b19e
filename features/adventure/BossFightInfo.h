#pragma once
// The world-boss state of the player, as the boss replies left it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One row of the boss's damage ranking.
struct QXBossHitmanInfo {
  std::int32_t bossId = 0;
  std::string userId;
  std::string userName;
  std::int32_t userLvl = 0;
  std::int32_t damage = 0;  // "hurtValue"
  std::int32_t userRank = 0;
  std::int32_t battleCount = 0;
};

struct BossFightInfo {
  std::int32_t battleCD = 0;      // seconds of fight cool-down the last reply gave
  std::int32_t inspireCount = 0;  // 0 to 10
  std::int32_t manorLvlAvg = 0;   // world level of the boss's hit points, from the start reply
  std::int32_t battleCount = 0;
  std::int32_t myRank = 0;  // 0: not ranked
  std::int32_t myHurt = 0;
  std::optional<std::vector<QXBossHitmanInfo>> hurtInfoList;  // none before the first ranking reply
  bool isActive = false;
  // 0: a rank award waits to be claimed; else nothing to claim.
  std::int32_t awardState = 1;
};
