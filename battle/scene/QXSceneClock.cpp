// The scene on the battle clock: the start, the order of one tick, pause and
// play, the hold after the server's tick-too-quick notice and the wait at the
// last tick the server has closed.
#include "enum/BattleGuideType.h"
#include "battle/module/BattleSession.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/SceneTickDepth.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Loop.h"
#include "runtime/RecyclingAllocator.h"

#include <algorithm>
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXScrollMessage.h"

namespace {
QXProxyTimerManager& battleClock() { return QXProxyTimerManager::defaultInstance(); }
QXProxyTimerManager& toolClock() { return QXProxyTimerManager::toolInstance(); }
using TickDepth = SceneTickDepth;
}  // namespace

int QXScene::currentTick() { return battleClock().getCurrentTick(); }

void QXScene::playGame() {
  if (disposed_) return;
  QXProxyTimerManager& clock = battleClock();
  clock.lock();
  clock.resetTimer();
  clock.unlock();
  clock.getTimerMamager().reserve(CLOCK_ROOM);
  clock.addTask(*this);
  onClock_ = true;
  if (!fightTimer_) {
    // A new fight: the blocks the last one gave back go in the order of
    // their places, so that this one's crowd is made side by side again.
    runtime::recycling::sortKeptBlocks();
    fightTimer_ = std::make_unique<QXProxyTimer>(clock, 1);
    fightTimer_->setOnTimer([this](QXProxyTimer&) {
      const TickDepth depth(inTick_);
      onFightTimer(currentTick());
    });
  }
  fightTimer_->start();
}

void QXScene::update(int tick) {
  const TickDepth depth(inTick_);
  // The device build's diagnostic line of every fourth tick is discarded on this platform: nothing is written.
  if (tick == sceneData_.gameStartTick) sceneData_.startGame = true;
  if (!sceneData_.startGame) return;
  if (!gameStartHookDone_) {
    gameStartHookDone_ = true;
    onGameStart(tick);
    if (disposed_) return;
  }
  if (sceneData_.lastTick == 0) sceneData_.lastTick = tick;
  const double elapsed = static_cast<double>(tick - sceneData_.lastTick) * TICK_MS;
  if (isAddObstacleTime && elapsed >= sceneData_.delay - sceneData_.addObstacleBeforeBornMonsterTime) {
    isAddObstacleTime = false;
  }
  if (sceneData_.delay != 0 && elapsed < sceneData_.delay) return;
  stoneButtonVisible = false;
  if (!bornStartHookDone_) {
    bornStartHookDone_ = true;
    onBornMonsterStart();
    if (disposed_ || QXSession::battleEnd()) return;
  }
  if (!sceneData_.bornMonsterFinished) {
    if (hooks.bornMonster) hooks.bornMonster(tick);
    sceneData_.delay = 0;
    return;
  }
  if (!bornEndHookDone_) {
    bornEndHookDone_ = true;
    runtime::trace(runtime::LogLevel::Debug, "[QXScene] every wave has been started at tick " + std::to_string(tick));
  }
  if (victoryHolds()) fightSuccess();
}

void QXScene::onGameStart(int /*tick*/) {
  if (hooks.placeNpcTowers) hooks.placeNpcTowers();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::ON_BEGIN_FIGHT);
  if (!towerCreateAnimationTimer_) {
    towerCreateAnimationTimer_ = std::make_unique<QXProxyTimer>(battleClock(), 1);
    towerCreateAnimationTimer_->setOnTimer([this](QXProxyTimer&) {
      const TickDepth depth(inTick_);
      if (hooks.towerCreateAnimation) hooks.towerCreateAnimation(currentTick());
    });
  }
  towerCreateAnimationTimer_->start();
  const runtime::Loop* loop = QXCoreServices::findLoop();
  sceneData_.gameStartTime = loop ? loop->nowMs() : 0;
  if (isTrialsFight()) showMonsterStartBornGuidePanel();
  if (hooks.showBattleGuide) hooks.showBattleGuide();
}

void QXScene::onBornMonsterStart() {
  removeMonsterRoadGuide();
  removeGridMark();
  startBornMonster = true;
  stopStartImmediateAnimation();
  updateBatchControlGroup(false);
  hud().updateFriendHelpInfo();
  const int type = sceneData_.currentTollgateTemplate ? sceneData_.currentTollgateTemplate->type : 0;
  if ((type == BattleSession::FIGHT_TYPE_SINGLE || type == BattleSession::FIGHT_TYPE_ACTIVITY) &&
      !QXSession::isBattleReplay()) {
    sendRequest(QXUpwardProtocol::FIGHT_FIRST_BATCH, runtime::amf::Value());
  }
  if (hooks.onBornMonsterStart) hooks.onBornMonsterStart();
  reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_START_IMMEDIATE, true);
}

void QXScene::onFightTimer(int tick) {
  onExecuteUserOperation(tick);
  if (disposed_ || QXSession::battleEnd()) return;
  synchronizeTick(tick);
  if (hooks.drawBeamShots) hooks.drawBeamShots(tick);
  if (isOnlineFight() && !serverTicks_.mayRun(tick + 1)) {
    waitingForServer_ = true;
    battleClock().setPause(true);
    noticeServerWait();
  }
}

void QXScene::noticeServerWait() {
  if (serverWaitNotice_ && !serverWaitNotice_->isStop()) return;  // already counting
  if (!serverWaitNotice_) {
    serverWaitNotice_ = std::make_unique<QXProxyTimer>(toolClock(), MAX_HOLD_TICK);
    serverWaitNotice_->setOnTimer([this](QXProxyTimer& timer) {
      if (!waitingForServer_) return timer.stop();
      runtime::trace(runtime::LogLevel::Warn, "[QXScene] still waiting for the server's tick past " +
                                                  std::to_string(currentTick()));
      QXScrollMessage::normal(QXGlobalFunction::getLocalMessage("networkInstability"));
    });
  }
  serverWaitNotice_->start();
}

void QXScene::synchronizeTick(int tick) {
  if (!isOnlineFight()) return;
  if (lastSynchronizedTick_ < 0) {
    lastSynchronizedTick_ = tick;
    return;
  }
  if (tick - lastSynchronizedTick_ < SYNCHRONIZED_INTERVAL_TICK) return;
  lastSynchronizedTick_ = tick;
  if (QXSession::isBattleReplay()) return;
  if (sendRequest(QXUpwardProtocol::SYNCHRONIZED_TICK, runtime::amf::Value())) serverTicks_.syncSent();
}

void QXScene::pause() {
  if (isOnlineFight() || isBossFight()) return;
  sceneData_.paused = true;
  battleClock().setPause(true);
  toolClock().setPause(true);
  sceneMouseEnabled = false;
}

void QXScene::play() {
  if (isOnlineFight()) return;
  sceneData_.paused = false;
  battleClock().setPause(false);
  toolClock().setPause(false);
  sceneMouseEnabled = true;
}

// A fight that has ended (or was stopped on a fault) stays as it is: coming
// back must not set its stopped clocks running again.
void QXScene::installAppEvent() {
  IAppStatus& app = QXCoreServices::appStatus();
  const std::weak_ptr<QXScene> self = std::static_pointer_cast<QXScene>(shared_from_this());
  app.setActivateHandler([self] {
    if (const auto scene = self.lock(); scene && !scene->disposed() && !QXSession::battleEnd()) {
      scene->play();
      scene->traceAppEvent("back");
    }
  });
  app.setDeactivateHandler([self] {
    if (const auto scene = self.lock(); scene && !scene->disposed() && !QXSession::battleEnd()) {
      scene->pause();
      scene->traceAppEvent("left");
    }
  });
  appEventInstalled_ = true;
}

void QXScene::traceAppEvent(std::string_view what) const {
  runtime::trace(runtime::LogLevel::Info, "[battle]application " + std::string(what) + " at tick " +
                                              std::to_string(battleClock().getCurrentTick()) + ", paused " +
                                              (sceneData_.paused ? "true" : "false"));
}

// Only the scene that installed the hooks takes them off: a scene built after
// it (a battle repair) has its own in place.
void QXScene::removeAppEvent() {
  if (!appEventInstalled_) return;
  appEventInstalled_ = false;
  IAppStatus& app = QXCoreServices::appStatus();
  app.setActivateHandler({});
  app.setDeactivateHandler({});
}

void QXScene::onTickTooQuickly(const runtime::amf::Value& body) {
  std::erase_if(holds_, [](const std::unique_ptr<QXProxyTimer>& hold) { return hold->isStop(); });
  int beyondTick = body["beyondTick"].toInt();
  if (beyondTick > MAX_HOLD_TICK) {
    // No client runs that far ahead: hold the longest a real notice asks, and say why the fight stands still.
    runtime::trace(runtime::LogLevel::Warn, "[QXScene] tick-too-quick notice of " + std::to_string(beyondTick) +
                                                " ticks: held " + std::to_string(MAX_HOLD_TICK));
    QXScrollMessage::normal(QXGlobalFunction::getLocalMessage("networkInstability"));
    beyondTick = MAX_HOLD_TICK;
  }
  auto hold = std::make_unique<QXProxyTimer>(toolClock(), beyondTick > 0 ? beyondTick : 1, 1);
  hold->setOnTimer([this](QXProxyTimer&) {
    const TickDepth depth(inTick_);
    resumeFromHold();
  });
  hold->start();
  holds_.push_back(std::move(hold));
  held_ = true;
  battleClock().setPause(true);
  sceneMouseEnabled = false;
}

// The first wait to end resumes the fight; each wait's timer stops itself
// after this call (one repeat) and is dropped at the next notice or dispose.
void QXScene::resumeFromHold() {
  held_ = false;
  battleClock().setPause(waitingForServer_);
  toolClock().setPause(false);
  sceneMouseEnabled = true;
}


void QXScene::onServerTick(const runtime::amf::Value& body) {
  serverTicks_.serverTick(body["serverTick"].toInt());
  if (!waitingForServer_ || !serverTicks_.mayRun(currentTick() + 1)) return;
  waitingForServer_ = false;
  if (!held_) battleClock().setPause(false);
}
