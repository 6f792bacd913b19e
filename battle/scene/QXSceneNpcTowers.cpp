// Towers the player does not place: the map's own towers at the start of a
// fight, and the warriors a skill summons for a while. Both are created on
// their cell at once and join through an add operation appended straight to
// the queue 8 ticks later; neither counts as an own tower nor is charged at
// the join.
#include "battle/module/BattleSession.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/UserOperation.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/numbers.h"
#include "templates/QXGridTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWarriorTemplate.h"

namespace {
// The add operation of a tower created now, joining 8 ticks later.
UserOperation joinLater(const QXGrid& cell, int tick) {
  UserOperation op;
  op.type = UserOperation::USER_OPERATION_TIYE_ADD_TOWER;
  op.x = cell.colIndex;
  op.y = cell.rowIndex;
  op.tickCount = tick + QXGlobaldef::OUT_LINE_DELAY_TICK;
  op.userWarriorId = 0;
  op.userId = QXSession::localUserID().value_or("");
  return op;
}
}  // namespace

std::int32_t QXScene::getNPCTowerLevel() const {
  const std::string local = QXSession::localUserID().value_or("");
  const auto records = battleWarriorInfos_ ? battleWarriorInfos_->getBattleWarriorInfoList(local)
                                           : std::vector<std::shared_ptr<QXBattleWarriorInfo>>{};
  FormulaArgs args;
  for (std::size_t i = 0; i < 4; ++i) {
    args["warrior" + std::to_string(i + 1) + "_lv"] = i < records.size() ? records[i]->lvl() : 0;
  }
  return runtime::cutInt32(formula("npc_warrior_lv", args));
}

void QXScene::addNPCTower() {
  if (!mapData_ || isOnlineFight() || BattleSession::isRandomFight()) return;
  const std::int32_t level = getNPCTowerLevel();
  const auto& tollgate = sceneData_.currentTollgateTemplate;
  const std::int32_t tollgateID = tollgate ? tollgate->tollgate_id : 0;
  for (std::int32_t row = 0; row < mapData_->rowNum(); ++row) {
    for (std::int32_t col = 0; col < mapData_->colNum(); ++col) {
      const auto cell = mapData_->getGridAt(row, col);
      const auto& gridRow = cell ? cell->gridTemplate() : nullptr;
      const auto warrior = gridRow ? gridRow->getWarriorTemplate(tollgateID) : nullptr;
      if (warrior) doAddNPCTower(cell, warrior->warrior_id, level);
    }
  }
}

void QXScene::doAddNPCTower(const std::shared_ptr<QXGrid>& cell, std::int32_t warriorID, std::int32_t level) {
  if (isOnlineFight() || BattleSession::isRandomFight() || !cell || cell->tower) return;
  auto record = std::make_shared<QXBattleWarriorInfo>();
  record->setLvl(level);
  record->setWarriorID(warriorID);
  record->setIsNPC(true);
  record->setMouseEnabled(false);
  const auto row = record->getTemplate();
  addFightPower(-runtime::cutInt32((row ? row->cost.getValue() : 0) / 2.0));
  const std::string local = QXSession::localUserID().value_or("");
  preAddTower(local, cell, record, currentTick() + QXGlobaldef::OUT_LINE_DELAY_TICK, 0);
  appendUserOperation(joinLater(*cell, currentTick()));
}

void QXScene::addTowerBySkill(const std::string& userID, const std::shared_ptr<QXGrid>& cell, std::int32_t warriorID,
                              std::int32_t lifeTime, double attack, std::int32_t level) {
  if (!cell || cell->tower) return;
  auto record = std::make_shared<QXBattleWarriorInfo>();
  record->setLvl(level);
  record->setWarriorID(warriorID);
  record->setAddBySkill(true);
  record->setMouseEnabled(false);
  record->setCallTowerSkillAdd(attack);
  preAddTower(userID, cell, record, currentTick() + QXGlobaldef::OUT_LINE_DELAY_TICK, lifeTime);
  appendUserOperation(joinLater(*cell, currentTick()));
}
