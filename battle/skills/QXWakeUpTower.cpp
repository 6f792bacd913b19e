#include "battle/skills/QXWakeUpTower.h"

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BattleClips.h"
#include "battle/objects/QXShakeOperator.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXScene.h"
#include "enum/BuffConst.h"
#include "runtime/numbers.h"

namespace {

std::shared_ptr<BaseAnimation> pointerClip(const BitmapClipManager::BucketHandle& clips, const std::string& name,
                                           QXScene& scene) {
  if (!clips) return nullptr;
  const auto found = clips->find(name);
  if (found == clips->end()) return nullptr;
  auto clip = std::make_shared<BaseAnimation>(found->second);
  clip->setVisible(false);
  clip->setMouseEnabled(false);
  clip->setMouseChildren(false);
  scene.addChild(clip);
  return clip;
}

}  // namespace

std::shared_ptr<QXWakeUpTower> QXWakeUpTower::make(QXScene& scene, const std::string& clipSet) {
  std::shared_ptr<QXWakeUpTower> control(new QXWakeUpTower());
  const auto clips = BattleClips::many(clipSet);
  control->over_ = pointerClip(clips, "mouse_over", scene);
  control->move_ = pointerClip(clips, "mouse_move", scene);
  return control;
}

QXWakeUpTower::~QXWakeUpTower() {
  for (auto* clip : {over_.get(), move_.get()})
    if (clip) clip->stop();
}

void QXWakeUpTower::onMouseDownTower(const std::shared_ptr<QXTower>& tower) {
  if (!tower || !tower->isTowerCannotAttack()) return;
  currentTower_ = tower;
  shakeOperator_ = tower->getShankeOperatior();
  if (!shakeOperator_) {
    std::weak_ptr<QXWakeUpTower> self = weak_from_this();
    shakeOperator_ = std::make_shared<QXShakeOperator>(tower, SHAKE_RADIUS, [self](QXSprite& sprite) {
      auto control = self.lock();
      auto* woken = dynamic_cast<QXTower*>(&sprite);
      if (control && woken) control->onShakeComplete(*woken);
    });
    tower->setShankeOperatior(shakeOperator_);
  }
  mouseDownTower_ = true;
  hide(over_.get());
}

void QXWakeUpTower::moveForWakeUpTower(QXTower* target, runtime::display::Point inScene) {
  if (!mouseDownTower_ && target != nullptr && target->isTowerCannotAttack() && over_) {
    showAt(*over_, inScene);
    over_->play();
  }
  auto tower = currentTower_.lock();
  if (shakeOperator_ && tower && tower->isTowerCannotAttack()) {
    if (move_) {
      showAt(*move_, inScene);
      move_->play();
    }
    // The completion may stop the control: hold the counter through the call.
    auto counter = shakeOperator_;
    counter->moveTest(runtime::cutInt32(inScene.x), runtime::cutInt32(inScene.y));
  } else {
    hide(move_.get());
  }
}

void QXWakeUpTower::onShakeComplete(QXTower& tower) {
  stop();
  tower.removeBuffByType(BuffConst::BUFF_TYPE_STOP_WARRIOR_ATTACK);
}

void QXWakeUpTower::stop() {
  if (shakeOperator_) {
    shakeOperator_->relocate();
    shakeOperator_ = nullptr;
  }
  hide(over_.get());
  hide(move_.get());
  mouseDownTower_ = false;
  currentTower_.reset();
}

void QXWakeUpTower::stopMoveTower() { hide(over_.get()); }

void QXWakeUpTower::showAt(BaseAnimation& clip, runtime::display::Point inScene) {
  const runtime::display::Point gravity = clip.getGravityPoint(false);
  clip.setPosition(inScene.x - gravity.x, inScene.y - gravity.y);
  clip.setVisible(true);
}

void QXWakeUpTower::hide(BaseAnimation* clip) {
  if (clip == nullptr) return;
  clip->setVisible(false);
  clip->stop();
}
