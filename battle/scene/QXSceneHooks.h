#pragma once
// The battle scene's plug points (QXScene::hooks), declared apart so that
// whoever only fills them in need not read the scene.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

class QXMonster;
class QXPrincessPassiveSkill;
class QXPrincessUI;
struct UserOperation;
namespace runtime::display {
class Group;
}

// Where later features plug in. Each is optional.
struct QXSceneHooks {
  // Part of the game-start hook: the NPC towers.
  std::function<void()> placeNpcTowers;
  // Every tick from the game start: the creating animation of the towers being made.
  std::function<void(int tick)> towerCreateAnimation;
  // The spawn-start hook's work beyond startBornMonster (road guide, marks, notice).
  std::function<void()> onBornMonsterStart;
  // The wave spawner for tick t while spawning is not finished; it sets
  // battleSceneData().bornMonsterFinished once no wave is left.
  std::function<void(int tick)> bornMonster;
  // Operations by type: applied when queued, executed at the tick.
  std::map<int, std::function<void(UserOperation&)>> preApply;
  std::map<int, std::function<void(const UserOperation&)>> execute;
  // A placement the server refused (local user): count and reservation give back.
  std::function<void(std::int32_t userWarriorId, std::int32_t cost)> createWarriorFailed;
  // The HUD's refresh of the warrior circle and the bottom list: after every
  // energy display refresh and every join of an own tower.
  std::function<void()> enabledTowerList;
  // The fight timer's third step.
  std::function<void(int tick)> drawBeamShots;
  // The forced-wave credit to the princess buttons and the focus cool-down.
  std::function<void(std::int32_t ms)> compensatePrincessCD;
  // A princess passive skill that leaves an object on the map (kinds 9, 12,
  // 21, 23, 24, 26, 27), with its target (null: none).
  std::function<void(const std::shared_ptr<QXPrincessPassiveSkill>&, const std::shared_ptr<QXMonster>&)>
      princessPassiveSummon;
  // The layer above the battle HUD (the princess cut-scenes); none: the scene's own top.
  std::function<runtime::display::Group*()> aboveUILayer;
  // A tap on a princess figure (the battle module offers a paid use while she cools); none: click().
  std::function<void(QXPrincessUI&)> onPrincessTap;
  // The battle tutorial: shown on the game-start tick, told of the scene's
  // events by step kind with success or failure.
  std::function<void()> showBattleGuide;
  std::function<void(int kind, bool succeeded)> battleGuide;
  // An operation has entered the queue (after its pre-apply): a recording of the battle.
  std::function<void(const UserOperation&)> queued;
  // A record was found after its tick (it runs QXScene::LATE_OPERATION_DELAY_TICK later; a repair can mend that).
  std::function<void(const UserOperation&)> lateOperation;
  // The battle's own sounds ("girl_hurt" when a life is lost); none: silent.
  std::function<void(std::string_view sound)> playSound;
};
