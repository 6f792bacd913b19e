// The props of two stages that let the player fight back against boss
// skills by hand: tollgate 1's well and tollgate 6002's wake-up control.
// What they do to the fight is an operation in an online fight, so that
// every client wakes the same tower and calms the same bear at one tick.
#include <algorithm>

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/UserOperation.h"
#include "battle/skills/QXWakeUpTower.h"
#include "battle/skills/QXWell.h"
#include "enum/BuffConst.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXTollgateTemplate.h"

using Op = UserOperation;

namespace {
constexpr std::int32_t WELL_TOLLGATE = 1;
constexpr std::int32_t WELL_ROW = 4, WELL_COL = 7;
constexpr std::int32_t WAKE_UP_TOLLGATE = 6002;

void wakeUp(QXTower& tower) {
  tower.removeBuffByType(BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK);
  const QXGrid* cell = tower.getCurrentGrid().get();
  runtime::trace(runtime::LogLevel::Info, "[battle]tower woken" + (cell ? " on (" + std::to_string(cell->colIndex) + ", " +
                                                                             std::to_string(cell->rowIndex) + ")"
                                                                       : std::string()));
}
}  // namespace

void QXScene::makeStageProps() {
  installStagePropOperations();
  const QXTollgateTemplate* tollgate = sceneData_.currentTollgateTemplate.get();
  if (tollgate == nullptr) return;
  // A boss fight on tollgate 1 gets the one well too (the table makes tollgate 1 a plain fight).
  if (tollgate->tollgate_id == WELL_TOLLGATE) {
    well_ = std::make_shared<QXWell>(WELL_ROW, WELL_COL, "scene_summons_20066");
    well_->endCreate();
  }
  if (isBossFight() && tollgate->tollgate_id == WAKE_UP_TOLLGATE)
    wakeUpTower_ = QXWakeUpTower::make(*this, "mouse_20068");
}

void QXScene::installStagePropOperations() {
  hooks.execute[Op::USER_OPERATION_TIYE_WAKE_UP_TOWER] = [this](const UserOperation& op) {
    const auto cell = gridOf(op);
    if (cell && cell->tower && cell->tower->isTowerCannotAttack()) wakeUp(*cell->tower);
  };
  hooks.execute[Op::USER_OPERATION_TIYE_WATER_MONSTER] = [this](const UserOperation& op) {
    const auto it = std::find_if(monsterList_.begin(), monsterList_.end(),
                                 [&](const auto& m) { return m->getMonsterID() == op.monsterID; });
    if (it != monsterList_.end() && well_) well_->calmBear(**it);
  };
}

bool QXScene::wakeUpTowerByPlayer(QXTower& tower) {
  if (!isOnlineFight()) {
    wakeUp(tower);
    return true;
  }
  const QXGrid* cell = tower.getCurrentGrid().get();
  if (cell == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] a tower on no cell cannot be woken online");
    return false;
  }
  return sendRequest(QXUpwardProtocol::WAKE_UP_TOWER,
                     runtime::amf::Value::object(
                         {{"x", cell->colIndex}, {"y", cell->rowIndex}, {"tickCount", currentTick()}}));
}

bool QXScene::waterMonsterByPlayer(QXWell& well, QXMonster& monster) {
  if (!isOnlineFight()) {
    well.calmBear(monster);
    return true;
  }
  return sendRequest(QXUpwardProtocol::WATER_MONSTER,
                     runtime::amf::Value::object({{"monsterID", monster.getMonsterID()}, {"tickCount", currentTick()}}));
}
