// Start now, next wave and the wave controls' state.
#include "battle/scene/QXScene.h"
#include "core/QXSession.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTollgateMonsterTemplate.h"

using Op = UserOperation;

bool QXScene::isInBeforeFightCoolingTime() const {
  return sceneData_.delay - static_cast<double>(currentTick() - sceneData_.lastTick) * TICK_MS >
         BEFORE_FIGHT_COOLING_TIME;
}

void QXScene::startFightImmediate() {
  stoneButtonVisible = false;
  if (!isInBeforeFightCoolingTime()) return;
  if (!isOnlineFight()) {
    addOfflineUserOperation(UserOperation{}, Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE);
    return;
  }
  if (!isLeader()) return;
  sendRequest(QXUpwardProtocol::IMMEDIATE_FIGHT, runtime::amf::Value::object({{"tickCount", currentTick()}}));
  updateBatchControlGroup(false);
}

void QXScene::doFightImmediate() {
  if (!isInBeforeFightCoolingTime()) return;
  sceneData_.delay = 0;
  updateBatchControlGroup(false);
}

void QXScene::nextBatch() {
  if (!isCanDoNextBatch) return;
  enabledNextBatchButton(false);
  if (isOnlineFight()) {
    if (isLeader())
      sendRequest(QXUpwardProtocol::REQUEST_NEXT_BATCH, runtime::amf::Value::object({{"pcd", getNextBatchCompensate()}}));
    return;
  }
  addOfflineUserOperation(UserOperation{}, Op::USER_OPERATION_TIYE_NEXT_BATCH);
}

void QXScene::doNextBatch() { sceneData_.forceNextBatch = true; }

std::int32_t QXScene::getNextBatchCompensate() {
  const std::int32_t index = sceneData_.getBatchIndex();
  const BattleData::BornRowList* rows = sceneData_.getCurrentBatchMonsterBornTemplateList(index);
  if (!rows || rows->empty()) return 0;
  const double wait = index == sceneData_.firstBatchIndex ? 0 : rows->front()->wait_time;
  const double left = wait - static_cast<double>(currentTick() - sceneData_.lastTick) * TICK_MS;
  return left > 0 ? runtime::cutInt32(left) : 0;
}

void QXScene::compensatePrincessCD(std::int32_t ms) {
  if (hooks.compensatePrincessCD) hooks.compensatePrincessCD(ms);
}

void QXScene::updateBatchControlGroup(bool startFace) {
  batchControlStartFace = startFace;
  startImmediateAnimationPlaying = false;
  if (!startFace) {
    enabledNextBatchButton(false);
    isCanDoNextBatch = false;
  }
}

void QXScene::enabledNextBatchButton(bool on) {
  batchControlStartFace = false;
  canClickNextBatch = on;
}

void QXScene::playStartImmediateAnimation() {
  if ((isOnlineFight() && !isLeader()) || startBornMonster) return;
  batchControlStartFace = true;
  startImmediateAnimationPlaying = true;
}

void QXScene::stopStartImmediateAnimation() { startImmediateAnimationPlaying = false; }

void QXScene::updateBatchNum() {
  const std::string index = std::to_string(sceneData_.getBatchIndex());
  batchNumText = isTrialsFight() ? index + QXGlobalFunction::getLocalMessage("batch")
                                 : index + "/" + std::to_string(sceneData_.batchSum) +
                                       QXGlobalFunction::getLocalMessage("wave");
}
