/*
 * Turns three pointer events into the swipe that wakes a stunned tower. A press picks the tower
 * and borrows the swipe counter stored on it, moves feed that counter the pointer position, and a
 * release or the counter's completion both end in the same reset. The tower and the scene are held
 * weakly, so this control keeps neither alive.
 */
#include "battle/skills/QXWakeUpTower.h"

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BattleClips.h"
#include "battle/objects/QXShakeOperator.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXPointerClips.h"
#include "runtime/numbers.h"

std::shared_ptr<QXWakeUpTower> QXWakeUpTower::make(QXScene& scene, const std::string& clipSet) {
  std::shared_ptr<QXWakeUpTower> control(new QXWakeUpTower());
  control->scene_ = std::static_pointer_cast<QXScene>(scene.shared_from_this());
  const auto clips = BattleClips::many(clipSet);
  control->over_ = QXPointerClips::addToScene(clips, "mouse_over", &scene);
  control->move_ = QXPointerClips::addToScene(clips, "mouse_move", &scene);
  return control;
}

QXWakeUpTower::~QXWakeUpTower() {
  // Either clip is null when the clip set has none, hence the check.
  for (auto* clip : {over_.get(), move_.get()})
    if (clip) clip->stop();
}

void QXWakeUpTower::onMouseDownTower(const std::shared_ptr<QXTower>& tower) {
  if (!tower || !tower->isTowerCannotAttack()) return;
  currentTower_ = tower;
  shakeOperator_ = tower->getShankeOperatior();
  if (!shakeOperator_) {
    // The counter stays on the tower and can outlive this control. A strong capture would let the
    // tower keep the control alive.
    std::weak_ptr<QXWakeUpTower> self = weak_from_this();
    shakeOperator_ = std::make_shared<QXShakeOperator>(tower, SHAKE_RADIUS, [self](QXSprite& sprite) {
      auto control = self.lock();
      auto* woken = dynamic_cast<QXTower*>(&sprite);
      if (control && woken) control->onShakeComplete(*woken);
    });
    tower->setShankeOperatior(shakeOperator_);
  }
  mouseDownTower_ = true;
  QXPointerClips::hide(over_.get());
}

void QXWakeUpTower::moveForWakeUpTower(QXTower* target, runtime::display::Point inScene) {
  if (!mouseDownTower_ && target != nullptr && target->isTowerCannotAttack() && over_) {
    QXPointerClips::showAt(over_.get(), inScene);
  }
  // A tower destroyed or recovered during the press only hides the swipe clip; the press flag
  // stays set until `stop`.
  auto tower = currentTower_.lock();
  if (shakeOperator_ && tower && tower->isTowerCannotAttack()) {
    QXPointerClips::showAt(move_.get(), inScene);
    // The completion may stop the control: hold the counter through the call.
    auto counter = shakeOperator_;
    counter->moveTest(runtime::cutInt32(inScene.x), runtime::cutInt32(inScene.y));
  } else {
    QXPointerClips::hide(move_.get());
  }
}

void QXWakeUpTower::onShakeComplete(QXTower& tower) {
  // The reset runs before the wake-up. It clears `currentTower_`, so the tower to wake comes from
  // the parameter.
  stop();
  if (const auto scene = scene_.lock()) scene->wakeUpTowerByPlayer(tower);
}

void QXWakeUpTower::stop() {
  if (shakeOperator_) {
    // Only this control's reference is dropped; the tower still holds the counter and its count.
    shakeOperator_->relocate();
    shakeOperator_ = nullptr;
  }
  QXPointerClips::hide(over_.get());
  QXPointerClips::hide(move_.get());
  mouseDownTower_ = false;
  currentTower_.reset();
}

void QXWakeUpTower::stopMoveTower() { QXPointerClips::hide(over_.get()); }
