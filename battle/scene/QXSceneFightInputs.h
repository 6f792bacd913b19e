#pragma once
// What the monsters read of the player, the match and the configuration
// (QXSceneParams::FightInputs), declared apart so that the scene keeps its
// copy without its callers reading the whole of the params.
#include <cstdint>

struct QXSceneFightInputs {
  std::int32_t manorLevel = 0;       // the local player's manor level
  std::int32_t battleDifficult = 0;  // online: the match's difficulty
  std::int32_t bossManorLvlAvg = 0;  // boss: the world-boss state
  std::int32_t bossBattleCount = 0;
  std::int32_t bossInspireCount = 0;
  bool showMonsterHurt = false;  // the configuration's switches, read once per battle
  bool showMonsterHP = false;
};
