/*
 * Turns on the scene's pull towards the centre when created and turns it off when disposed.
 */
#include "battle/skills/summons/QXCatnip.h"

#include "battle/scene/QXScene.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"

QXCatnip::QXCatnip(std::string user, const std::string& assetName) : QXSummons(std::move(user), assetName) {
  setLayerType(QXGlobaldef::BATTLE_CHILD_TYPE_SCENE_OBJECT);
}

void QXCatnip::endCreate() {
  keepInBattle();
  locateToGrid();
  addToStage();
  startLastTimeToolTimer();
  playStandAnimation();
  if (auto& scene = QXSession::currentScene()) {
    scene->setMonsterMoveToCenter(true);
    // Set only when a scene took the call, so dispose never ends a pull that this catnip did not
    // start.
    pulling_ = true;
  }
}

void QXCatnip::dispose() {
  if (isDisposed()) return;
  if (pulling_) {
    pulling_ = false;
    if (auto& scene = QXSession::currentScene()) scene->setMonsterMoveToCenter(false);
  }
  QXSummons::dispose();
}
