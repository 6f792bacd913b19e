// Start now, next wave and the wave controls' state.
#include <cmath>

#include "enum/BattleGuideType.h"
#include "battle/objects/QXDecorator.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/UserOperation.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "core/QXSession.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTollgateMonsterTemplate.h"

using Op = UserOperation;

// Converts the ticks run since lastTick to milliseconds and takes them from the delay. The
// comparison is strict, so a wait of exactly BEFORE_FIGHT_COOLING_TIME already counts as over.
// Both the request to start now and its execution depend on this test.
bool QXScene::isInBeforeFightCoolingTime() const {
  return sceneData_.delay - static_cast<double>(currentTick() - sceneData_.lastTick) * TICK_MS >
         BEFORE_FIGHT_COOLING_TIME;
}

// Asks for the early start but leaves the delay alone; doFightImmediate is what ends the wait. The
// stone button is hidden before any test, so it goes even when the request is refused. Offline the
// operation is queued, and the controls change only when it runs.
void QXScene::startFightImmediate() {
  stoneButtonVisible = false;
  if (!isInBeforeFightCoolingTime()) return;
  if (!isOnlineFight()) {
    addOfflineUserOperation(UserOperation{}, Op::USER_OPERATION_TIYE_FIGHT_IMMEDIATE);
    reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_AUTO_OBSTACLE, true);
    return;
  }
  // Online only the leader's client sends the request; the others stop here with their button
  // already hidden.
  if (!isLeader()) return;
  sendRequest(QXUpwardProtocol::IMMEDIATE_FIGHT, runtime::amf::Value::object({{"tickCount", currentTick()}}));
  updateBatchControlGroup(false);
}

// The wait is tested again because time may pass between the request and this run; once it is down
// to the threshold, the normal countdown is left to finish.
void QXScene::doFightImmediate() {
  if (!isInBeforeFightCoolingTime()) return;
  sceneData_.delay = 0;
  updateBatchControlGroup(false);
  hud().updateFriendHelpInfo();
}

// Passes only while isCanDoNextBatch is set, and turns the button off before choosing a path.
// Online, a client that is not the leader therefore loses the button but sends nothing, while the
// leader's request carries the wait still left.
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

// Only raises a flag on the scene data; no monster is born in this call.
void QXScene::doNextBatch() { sceneData_.forceNextBatch = true; }

// Milliseconds still to wait for the current wave, never negative. The first row's wait_time
// stands for the whole wave: with 20000 and 5000 ms elapsed the result is 15000. The first wave
// counts as having no wait, and a wave without rows gives 0.
std::int32_t QXScene::getNextBatchCompensate() {
  const std::int32_t index = sceneData_.getBatchIndex();
  const BattleData::BornRowList* rows = sceneData_.getCurrentBatchMonsterBornTemplateList(index);
  if (!rows || rows->empty()) return 0;
  const double wait = index == sceneData_.firstBatchIndex ? 0 : rows->front()->wait_time;
  const double left = wait - static_cast<double>(currentTick() - sceneData_.lastTick) * TICK_MS;
  return left > 0 ? runtime::cutInt32(left) : 0;
}

// The skill, its HUD cooldown and the optional hook must get the same amount, or the cooldown
// drawn would drift from the real one.
void QXScene::compensatePrincessCD(std::int32_t ms) {
  compensatePrincessSkillCD(ms);
  hud().clips().compensateFocusCoolDown(ms);
  if (hooks.compensatePrincessCD) hooks.compensatePrincessCD(ms);
}

// Passing false also withdraws the next wave, both the clickable button and the permission
// nextBatch tests. Passing true changes the face and ends the start animation, but leaves those
// two flags as they were.
void QXScene::updateBatchControlGroup(bool startFace) {
  batchControlStartFace = startFace;
  startImmediateAnimationPlaying = false;
  if (!startFace) {
    enabledNextBatchButton(false);
    isCanDoNextBatch = false;
  }
}

// Leaves the start face whether the button goes on or off. It does not touch isCanDoNextBatch,
// which is the flag nextBatch checks.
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

// A trials fight shows no total; otherwise wave 3 of 10 reads "3/10" followed by the localized
// word.
void QXScene::updateBatchNum() {
  const std::string index = std::to_string(sceneData_.getBatchIndex());
  batchNumText = isTrialsFight() ? index + QXGlobalFunction::getLocalMessage("batch")
                                 : index + "/" + std::to_string(sceneData_.batchSum) +
                                       QXGlobalFunction::getLocalMessage("wave");
}

namespace {
std::string twoDigits(std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

// Puts a marker at the start of each usable road of the current wave and runs one countdown for
// all of them. The panel is created once and reused, but markers and text fields are only added
// here, so hideMonsterBornGuidePanel has to clear them before the next show.
void QXScene::showMonsterStartBornGuidePanel() {
  if (!monsterStartBornPointGuidePanel_) {
    monsterStartBornPointGuidePanel_ = std::make_shared<runtime::display::Group>();
    // Not clickable itself; its markers take the pointer for the trials monster tip.
    monsterStartBornPointGuidePanel_->setMouseEnabled(false);
    addChild(monsterStartBornPointGuidePanel_);
  }
  monsterStartBornPointGuidePanel_->setVisible(true);
  const std::int32_t index = sceneData_.getBatchIndex();
  const BattleData::BornRowList* rows = sceneData_.getCurrentBatchMonsterBornTemplateList(index);
  if (rows) {
    for (const auto& row : *rows) {
      if (row->key_point_id <= 100) continue;
      const auto road = sceneData_.monsterRoadPathMap.find(row->key_point_id);
      // A row whose road cannot be placed is logged and skipped; the remaining rows still get
      // their markers.
      if (road == sceneData_.monsterRoadPathMap.end() || !road->second || road->second->empty() || !mapData_) {
        runtime::trace(runtime::LogLevel::Warn, "[QXScene.showMonsterStartBornGuidePanel] no road from start " +
                                                    std::to_string(row->key_point_id));
        continue;
      }
      auto marker = std::make_shared<runtime::display::Group>();
      marker->setName(std::string(QXGlobaldef::MONSTER_START_POINT_GUIDE));
      marker->setProperty(std::string(MONSTER_START_POINT_BORN_ROW), row);
      // The pointer then meets the marker itself, which holds the row, and not the decorator or
      // text inside it.
      marker->setMouseChildren(false);
      marker->addChild(std::make_shared<QXDecorator>("common.MonsterStartBornGuide"));
      auto text = std::make_shared<runtime::display::TextBox>();
      marker->addChild(text);
      // The start is read from the back of the road, so the path list must keep its starting cell
      // last.
      const GridPos start = road->second->back().pos;
      const auto layout = mapData_->getGridLayoutPoint(start.row, start.col);
      marker->setPosition(layout.x + mapWidth_ / 2, layout.y + 150);
      monsterStartBornPointGuidePanel_->addChild(marker);
      nextBatchMonsterBornCoolDownTextFileList_.push_back(std::move(text));
    }
  }
  // The wait left in ticks: the pre-fight wait at wave 1, else the wave's wait since the last wave.
  if (index == 1) {
    // Reckons 25 ticks to a second and rounds up, so a delay of 10010 ms gives 250.25 and is held
    // as 251 ticks.
    bornCoolDownTicks_ = runtime::cutInt32(std::ceil(sceneData_.delay * 25 / 1000));
  } else {
    const double wait = rows && !rows->empty() ? rows->front()->wait_time : 0;
    // A wait of 20000 ms is 500 ticks; if the last monster was born 120 ticks ago, 380 remain. The
    // result can be zero or negative when the wait has passed.
    bornCoolDownTicks_ =
        runtime::cutInt32(std::ceil(wait * 25 / 1000)) - (currentTick() - sceneData_.lastBornMonsterTick);
  }
  // With no wait left the markers stay visible, but no timer is made and their texts are not
  // filled in.
  if (bornCoolDownTicks_ <= 0) return;
  nextBatchMonsterBornCoolDownTimer_ =
      std::make_unique<QXProxyTimer>(QXProxyTimerManager::defaultInstance(), 25, bornCoolDownTicks_);
  // Each firing takes off 25 ticks and then writes the same text to every marker, so the first
  // text appears at the first firing, not when the panel opens.
  nextBatchMonsterBornCoolDownTimer_->setOnTimer([this](QXProxyTimer&) {
    bornCoolDownTicks_ -= 25;
    // The last step can overshoot: 5 ticks left become -20, which is shown as zero.
    const std::int32_t seconds = (bornCoolDownTicks_ > 0 ? bornCoolDownTicks_ : 0) * TICK_MS / 1000;
    // For 3725 seconds this gives 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    const std::string text =
        twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
    for (const auto& field : nextBatchMonsterBornCoolDownTextFileList_) field->setText(text);
  });
  nextBatchMonsterBornCoolDownTimer_->start();
}

// Undoes a show: markers removed, timer retired, and the list its handler writes to emptied. The
// panel itself is only hidden, ready for reuse, and calling this with nothing shown does no harm.
void QXScene::hideMonsterBornGuidePanel() {
  if (monsterStartBornPointGuidePanel_) {
    while (monsterStartBornPointGuidePanel_->numChildren() > 0) {
      monsterStartBornPointGuidePanel_->removeChildAt(0);
    }
    monsterStartBornPointGuidePanel_->setVisible(false);
  }
  retire(nextBatchMonsterBornCoolDownTimer_);
  nextBatchMonsterBornCoolDownTextFileList_.clear();
}

std::vector<std::string> QXScene::monsterBornCoolDownTexts() const {
  std::vector<std::string> texts;
  for (const auto& field : nextBatchMonsterBornCoolDownTextFileList_) texts.push_back(field->text());
  return texts;
}
