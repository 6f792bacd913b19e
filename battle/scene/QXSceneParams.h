#pragma once
// What a battle scene is built from (QXScene::init); a caller fills it in
// without the scene's own declarations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/BattleData.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXSceneFightInputs.h"
#include "templates/FormulaCall.h"

class QXBattleWarriorInfoManager;
class QXFightData;
class QXTollgateTemplate;

// What `init` builds the fight from; the configuration entries come in
// already read ("battleBeginDelay", "fightOverImmediate", "maxLossMonsterNum").
struct QXSceneParams {
  std::shared_ptr<QXTollgateTemplate> tollgateTemplate;
  BattleData::BornRowList monsterBornTemplates;
  std::int32_t tollgateStar = 0;
  std::int32_t firstBatchIndex = 1;
  // Grid-file rows; without them the fight has no map (a bare headless fight).
  std::shared_ptr<const MapData::GridFileRows> gridTeplateMap;
  bool randomTollagte = false;
  std::vector<std::shared_ptr<QXFightData>> fightDataList;
  std::string fightLeaderUserID;
  double battleBeginDelay = 600000;
  std::int32_t fightOverImmediate = 0;
  std::int32_t maxLossMonsterNum = 0;
  // The platform adapter is the test platform (extra lives, the instant win).
  bool isTestPlatform = false;
  // Size of the map bitmap: the scene's width and height.
  double mapWidth = 0;
  double mapHeight = 0;
  // The named formulas (empty: the module in force).
  FormulaCall formulas;
  // What the monsters read of the player, the match and the configuration.
  using FightInputs = QXSceneFightInputs;
  FightInputs fightInputs;
  // The runtime's own [0, 1) source of the treasure-box kinds (not the
  // fight's generator); empty: seeded from the device. Tests and replays fix it.
  std::function<double()> boxRandom;
  // Every participant's battle warrior records (placements are made from them).
  std::shared_ptr<QXBattleWarriorInfoManager> battleWarriorInfos;
};
