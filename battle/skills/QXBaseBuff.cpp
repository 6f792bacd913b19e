#include "battle/skills/QXBaseBuff.h"

#include "core/QXCoreServices.h"
#include "runtime/Loop.h"

#include <cmath>

#include "battle/objects/QXSceneObject.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "enum/KeyPointNames.h"
#include "runtime/numbers.h"

QXBaseBuff::QXBaseBuff(Row row, std::shared_ptr<BitmapClip> clip) : BaseAnimation(std::move(clip)), row_(row) {}

QXBaseBuff::~QXBaseBuff() = default;

std::string QXBaseBuff::getOverlapKey() const {
  return std::to_string(row_.type) + "-" + std::to_string(row_.overlap_type);
}

void QXBaseBuff::startLastTimer() {
  if (lifeTimer_) return;
  auto& clock = QXProxyTimerManager::defaultInstance();
  const double ticks = std::ceil(row_.last_time / clock.currentDelayTime());
  lifeTimer_ = std::make_unique<QXProxyTimer>(clock, ticks > 0 ? runtime::cutInt32(ticks) : 0, 1);
  lifeTimer_->setTimerComplete([this](QXProxyTimer&) {
    if (auto fn = std::move(onEnd_)) fn();
    activity_ = false;
    if (auto object = owner_.lock()) {
      // The owner's removal disposes this buff; keep it alive through it.
      auto self = std::static_pointer_cast<QXBaseBuff>(shared_from_this());
      object->removeBuff(self);
      // The timer still runs after this call: the buff goes at the end of the event.
      QXCoreServices::loop().deferRelease(std::move(self));
    }
  });
  lifeTimer_->start();
}

int QXBaseBuff::getInSceneObjectLayer() const { return QXGlobalFunction::getSkillFloorType(clip().get()); }

void QXBaseBuff::locateToSceneObject() {
  auto object = owner_.lock();
  if (!clip() || !object) return;
  runtime::display::Point at;
  switch (QXGlobalFunction::getSkillPositionType(clip().get())) {
    case QXGlobaldef::SKILL_POSITION_TYPE_HEAD: at = object->getHeadPoint(false); break;
    case QXGlobaldef::SKILL_POSITION_TYPE_GRAVITY: at = object->getGravityPoint(false); break;
    default: at = object->getCenterPoint(false); break;
  }
  const auto gravity = getGravityPoint(false);
  setPosition(at.x - gravity.x, at.y - gravity.y);
}

void QXBaseBuff::effect(int flip) {
  effectStartTick_ = QXProxyTimerManager::defaultInstance().getCurrentTick();
  if (clip()) play(false, hasFlip_ ? flip : TYPE_NONE);
}

void QXBaseBuff::disEffect() {
  const std::int32_t now = QXProxyTimerManager::defaultInstance().getCurrentTick();
  effectTickCount_ = now - effectStartTick_;
  effectStartTick_ = now;
  if (clip()) stop();
}

void QXBaseBuff::active(QXSceneObject* object) {
  if (object && object->activity()) applyEffect(*object);
}

void QXBaseBuff::disActive(QXSceneObject* object) {
  if (object && object->activity()) undoEffect(*object);
}

void QXBaseBuff::settlementBuff(QXSceneObject& /*object*/, int /*settlementType*/) {}

void QXBaseBuff::dispose() {
  if (lifeTimer_) lifeTimer_->destroy();
  activity_ = false;
  owner_.reset();
  onEnd_ = nullptr;
  BaseAnimation::dispose();
}
