// Towers from their creation on the cell to their joining: made and fading
// in when the add operation is queued, joining (and charged, for the local
// player's own) at the operation's tick.
#include <algorithm>

#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightData.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/QXSceneTowerBattle.h"
#include "battle/scene/UserOperation.h"
#include "core/QXSession.h"
#include "runtime/Log.h"

namespace {
// The warrior the summoning skill places: never an own tower.
constexpr std::int32_t kSummonedWarriorID = 50001;
}  // namespace

std::int32_t QXScene::getSelfWarriorCount() const { return warriorCountOf(QXSession::localUserID().value_or("")); }

// A tower whose sale is queued counts only with `withSold`: its owner's client let
// it go when it asked for the sale, and may place the next one before the sale runs here.
std::int32_t QXScene::warriorCountOf(const std::string& userID, bool withSold) const {
  std::int32_t count = 0;
  for (const auto& tower : sceneTowerList_) {
    const auto& record = tower->getBattleWarriorInfo();
    if (tower->userID() != userID || !record || record->isNPC() || record->warriorID() == kSummonedWarriorID) continue;
    const auto& cell = tower->getCurrentGrid();
    if (!withSold && cell && saleQueued(cell->colIndex, cell->rowIndex)) continue;
    ++count;
  }
  return count;
}

bool QXScene::saleQueued(std::int32_t x, std::int32_t y) const {
  const auto& queue = sceneData_.userOperationDataList;
  return std::any_of(queue.begin(), queue.end(), [&](const auto& queued) {
    return queued->type == UserOperation::USER_OPERATION_TIYE_REMOVE_TOWER && queued->x == x && queued->y == y;
  });
}

const std::shared_ptr<QXTowerBattle>& QXScene::towerBattle() {
  if (!towerBattle_) {
    towerBattle_ = QXSceneTowerBattle::make(*this, mapData_.get());
    hud().installInto(*towerBattle_);
  }
  return towerBattle_;
}

std::shared_ptr<QXTower> QXScene::createTower(const std::string& userID, const std::shared_ptr<QXGrid>& cell,
                                              const std::shared_ptr<QXBattleWarriorInfo>& warrior,
                                              std::int32_t createTick, std::int32_t lifeTime) {
  towerBattle();
  std::shared_ptr<const QXFightTerms> terms = fightDataOf(userID);
  if (!terms) terms = std::make_shared<QXFightTerms>();  // no participant record: no bonuses
  auto tower = std::make_shared<QXTower>(towerBattle_, userID, cell, warrior, terms, createTick, lifeTime);
  tower->initTower();
  return tower;
}

void QXScene::preAddTower(const std::string& userID, const std::shared_ptr<QXGrid>& cell,
                          const std::shared_ptr<QXBattleWarriorInfo>& warrior, std::int32_t createTick,
                          std::int32_t lifeTime) {
  if (QXSession::battleEnd() || disposed_ || !cell || !warrior) return;
  auto tower = createTower(userID, cell, warrior, createTick, lifeTime);
  addSceneObject(tower);
  cell->tower = tower;
  playCreatingTowerList_.push_back(tower);
  sceneTowerList_.push_back(tower);
}

// Queueing an add operation creates its tower, from the owner's record.
// A cell whose tower has a sale queued counts as free: the server frees it
// when it takes the sale, and every client has queued that sale, or run it,
// by the time the next placement on the cell reaches it.
std::optional<std::string> QXScene::refusedPlacement(const UserOperation& op) const {
  const auto cell = gridOf(op);
  if (!cell) return "no cell there";
  if (cell->tower && !saleQueued(op.x, op.y)) return "the cell is held";
  if (!battleWarriorInfos_ || !battleWarriorInfos_->getBattleWarriorInfo(op.userId, op.userWarriorId))
    return "no battle warrior " + std::to_string(op.userWarriorId) + " of user " + op.userId;
  // Every client refuses more; a server that passes them on would grow the fight without end.
  // (All of them sold and as many placed before the sales run is the most a client can ask.)
  if (warriorCountOf(op.userId) >= BattleData::WARRIOR_MAX_COUNT ||
      warriorCountOf(op.userId, true) >= 2 * BattleData::WARRIOR_MAX_COUNT)
    return "user " + op.userId + " has " + std::to_string(BattleData::WARRIOR_MAX_COUNT) + " towers";
  return std::nullopt;
}

void QXScene::preApplyAddTower(const UserOperation& op) {
  const auto record = battleWarriorInfos_ ? battleWarriorInfos_->getBattleWarriorInfo(op.userId, op.userWarriorId)
                                          : nullptr;
  if (!record) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] no battle warrior " + std::to_string(op.userWarriorId) +
                                                " of user " + op.userId + ": the placement is ignored");
    return;
  }
  const auto cell = gridOf(op);
  // The cell's tower is sold before this placement's tick: the new tower
  // takes the cell when the sale has run (`placeAfterSale`), not over it now.
  if (cell && cell->tower) {
    runtime::trace(runtime::LogLevel::Info, "[QXScene] placement on (" + std::to_string(op.x) + ", " +
                                                std::to_string(op.y) + ") waits for the sale of its tower");
    return;
  }
  preAddTower(op.userId, cell, record, op.tickCount, 0);
}

void QXScene::placeAfterSale(const std::shared_ptr<QXGrid>& cell) {
  if (!cell || cell->tower) return;
  for (const auto& queued : sceneData_.userOperationDataList) {
    if (queued->type != UserOperation::USER_OPERATION_TIYE_ADD_TOWER || gridOf(*queued) != cell) continue;
    preApplyAddTower(*queued);
    return;
  }
}

void QXScene::executeAddTower(const UserOperation& op) {
  const auto cell = gridOf(op);
  // Only the tower this placement made: a cell still held by a joined tower
  // (its sale never ran) is not joined again, nor its owner charged again.
  const bool creating = cell && cell->tower &&
                        std::find(playCreatingTowerList_.begin(), playCreatingTowerList_.end(), cell->tower) !=
                            playCreatingTowerList_.end();
  if (!creating) {
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] placement on (" + std::to_string(op.x) + ", " +
                                                std::to_string(op.y) + ") finds no tower of its own: dropped");
    return;
  }
  doAddTower(cell);
}

void QXScene::onTowerCreateAnimation() {
  for (const auto& tower : std::vector<std::shared_ptr<QXTower>>(playCreatingTowerList_)) tower->playCreatingAnimation();
}

void QXScene::stopPlayTowerCreatingAnimation(const std::shared_ptr<QXTower>& tower) {
  std::erase(playCreatingTowerList_, tower);
  tower->stopCreatingAnimation();
}

void QXScene::doAddTower(const std::shared_ptr<QXGrid>& cell) {
  if (QXSession::battleEnd() || !cell || !cell->tower) return;
  const auto tower = cell->tower;
  stopPlayTowerCreatingAnimation(tower);
  addTowerToTowerList(tower);
  const auto& record = tower->getBattleWarriorInfo();
  if (record && record->isNPC()) tower->showNPCDescription();
  sceneData_.addUserTowerCount(tower->userID());
  if (hud_) hud_->updateBottomWarriorList();
  if (!record || tower->userID() != QXSession::localUserID().value_or("") || record->isNPC() || record->addBySkill())
    return;
  const std::int32_t id = record->userWarriorID();
  const std::int32_t cost = placementCost(*record, sceneData_.getLocalUserWarriorCount(id), tower->userID());
  setPreCostPower(preCostPower_ - cost);
  addFightPower(-cost);
  sceneData_.addLocalUserWarriorCount(id);
  sceneData_.removePreLocalUserWarriorCount(id);
  if (hooks.enabledTowerList) hooks.enabledTowerList();
  runtime::trace(runtime::LogLevel::Info, "[battle]tower stands: warrior " + std::to_string(id) + " on (" +
                                              std::to_string(cell->colIndex) + ", " + std::to_string(cell->rowIndex) +
                                              "), towers " + std::to_string(getTowerCount()));
}
