/*
 * Turns one operation into the matching call on the scene, picked by its type. The cells, the
 * tower, the warrior and the monster are looked up afresh from the ids and coordinates in the
 * record, so the record holds no pointers into the battle. The answer is false when such a lookup
 * fails or an entry that reports back refuses.
 */
#include "battle/replay/BattleInput.h"

#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXPrincessUI.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "core/QXSession.h"

namespace BattleInput {

namespace {
using Op = UserOperation;

std::shared_ptr<QXGrid> cellAt(const QXScene& scene, std::int32_t col, std::int32_t row) {
  const MapData* map = scene.battleMapData();
  return map ? map->getGridAt(row, col) : nullptr;  // x is the column, y the row
}
}  // namespace

bool play(QXScene& scene, const UserOperation& op) {
  // Looked up for each kind but tested just by those that need a cell; it is null when there is no
  // map.
  const auto cell = cellAt(scene, op.x, op.y);
  switch (op.type) {
    case Op::USER_OPERATION_TIYE_ADD_TOWER: {
      const auto& warriors = scene.battleWarriorInfos();
      const auto warrior = warriors ? warriors->getBattleWarriorInfo(op.userId, op.userWarriorId) : nullptr;
      return cell && warrior && scene.addTower(cell.get(), warrior.get());
    }
    case Op::USER_OPERATION_TIYE_TOWER_LEVEL_UP:
      return cell && scene.towerStarLevelUp(cell.get(), op.targetLevel);
    case Op::USER_OPERATION_TIYE_REMOVE_TOWER:
      if (!cell || !cell->tower) return false;
      scene.removeTower(cell);
      return true;
    case Op::USER_OPERATION_TIYE_USE_PRINCESS_SKILL: {
      // The slot's own tap: her active skill, stamped with this tick, refused while she cools down.
      const auto slot = scene.getPrincessUI(op.princessId);
      return slot && slot->click();
    }
    case Op::USER_OPERATION_TIYE_FOCUS_MONSTER:
      for (const auto& monster : scene.monsterList()) {
        if (monster->getMonsterID() != op.monsterID) continue;
        scene.focusMonster(monster.get());
        return true;
      }
      // No monster in the list has that id, so nothing was focused.
      return false;
    case Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE:
      scene.startFightImmediate();
      return true;
    case Op::USER_OPERATION_TIYE_NEXT_BATCH:
      scene.nextBatch();
      return true;
    case Op::USER_OPERATION_TIYE_START_MOVE_TOWER:
      // For the start of a move, x and y name the cell the tower stands on.
      if (!cell || !cell->tower) return false;
      scene.startMoveTower(cell->tower.get());
      return true;
    case Op::USER_OPERATION_TIYE_END_MOVE_TOWER: {
      // Here x and y are the destination, and the tower is found through the cell it leaves, lastX
      // and lastY.
      const auto from = cellAt(scene, op.lastX, op.lastY);
      if (!from || !from->tower || !cell) return false;
      scene.endMoveTower(from->tower.get(), cell);
      return true;
    }
    default:
      scene.addUserOperationData(op, op.type);
      return true;
  }
}

}  // namespace BattleInput
