// Victory, defeat and the one announcement of the end of a fight.
#include "battle/objects/QXMonster.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"

// A fight ends here by two routes that meet in announceEnd. Victory is a condition that update
// tests on its ticks once the waves are out, while defeat follows directly from the loseLife call
// that uses up the last life. The session's battleEnd flag is shared by both, so whichever comes
// first decides the result.
bool QXScene::victoryHolds() {
  if (isTrialsFight()) return false;
  if (!sceneData_.everyBatchFinished()) return false;
  if (sceneData_.lossLifeData.getValue() >= sceneData_.maxLifeData.getValue()) return false;
  return monsterList_.empty();
}

// Losses add up and the maximum stays untouched: with a maximum of 20 and 18 lost, damage of 2
// reaches 20 and fails the fight.
void QXScene::loseLife(double lifeDamage) {
  sceneData_.lossLifeData.setValue(sceneData_.lossLifeData.getValue() + lifeDamage);
  hud().clips().playLoseLife();
  updateLastLife();
  if (hooks.playSound) hooks.playSound("girl_hurt");
  if (sceneData_.lossLifeData.getValue() >= sceneData_.maxLifeData.getValue()) fightFail();
}

std::int32_t QXScene::getCurrentLife() const {
  return runtime::cutInt32(sceneData_.maxLifeData.getValue() - sceneData_.lossLifeData.getValue());
}

std::int32_t QXScene::getMaxLife() const { return runtime::cutInt32(sceneData_.maxLifeData.getValue()); }

void QXScene::stopFight() { QXSession::battleEnd() = true; }

void QXScene::fightSuccess() { announceEnd(true); }
void QXScene::fightFail() { announceEnd(false); }

void QXScene::announceEnd(bool won) {
  // Once per fight: a scene left on a clock nobody clears cannot end twice.
  if (QXSession::battleEnd()) return;
  runtime::trace(runtime::LogLevel::Info, std::string("[QXScene] fight ") + (won ? "won" : "lost") + " at tick " +
                                              std::to_string(currentTick()));
  // The flag must be set before BATTLE_END runs, so that an end reported from inside that call
  // returns at the check above.
  stopFight();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::BATTLE_END, won);
}

void QXScene::onStopImmediate() {
#ifdef QX_TEST_PLATFORM_TOOLS
  if (!isTestPlatform_ || !stopImmediateVisible_) return;
  stopImmediateVisible_ = false;
  fightSuccess();
#endif
}
