#pragma once
// A timed status effect on one scene object, made from one row of the buff
// table. This base holds what the object's stacking rules read (the overlap
// key, mode and weight, the life timer, the effect periods in ticks, the
// picture and its layer); the kinds of buffs and debuffs derive from it and
// apply their effects in `applyEffect` / `undoEffect`.
//
// Life: `startLastTimer` runs once and counts the duration on the battle
// clock (milliseconds to ticks, rounded up); when it fires the end callback
// runs once, `activity` clears and the buff asks its owner to remove it.
// `dispose` stops everything and forgets the owner; applied values stay, so
// undoing reads them. The owner is held weakly: a buff never keeps a gone
// object alive nor calls it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/objects/BaseAnimation.h"

class QXProxyTimer;
class QXSceneObject;

class QXBaseBuff : public BaseAnimation {
 public:
  // The columns of the buff row that stacking reads.
  struct Row {
    std::int32_t type = 0;
    std::int32_t overlap_type = 0;
    std::int32_t overlap_mode = 1;
    std::int32_t weight = 0;
    std::int32_t settlement_type = 0;
    double last_time = 0;  // milliseconds
  };

  QXBaseBuff(Row row, std::shared_ptr<BitmapClip> clip = nullptr);
  ~QXBaseBuff() override;

  virtual bool isDebuff() const = 0;

  std::string getOverlapKey() const;
  std::int32_t overlapMode() const { return row_.overlap_mode; }
  std::int32_t buffTypeWeight() const { return row_.weight; }
  std::int32_t buffType() const { return row_.type; }
  bool activity() const { return activity_; }
  bool hasFlip() const { return hasFlip_; }
  void setHasFlip(bool v) { hasFlip_ = v; }

  void setOwner(const std::shared_ptr<QXSceneObject>& owner) { owner_ = owner; }
  std::shared_ptr<QXSceneObject> owner() const { return owner_.lock(); }
  void setEndCallback(std::function<void()> fn) { onEnd_ = std::move(fn); }
  // The duration in milliseconds; the owner's bonus of this kind is added.
  void setLastTime(double ms) { row_.last_time = ms; }
  double lastTime() const { return row_.last_time; }

  void startLastTimer();
  bool canBeAddChild() const { return clip() != nullptr; }
  int getInSceneObjectLayer() const;
  void locateToSceneObject();
  void effect(int flip);
  void disEffect();
  std::int32_t getEffectTickCount() const { return effectTickCount_; }
  void active(QXSceneObject* object);
  void disActive(QXSceneObject* object);
  bool hasSettlementedBuff() const { return settled_; }
  virtual void settlementBuff(QXSceneObject& object, int settlementType);

  void dispose() override;

 protected:
  // The effect of the kind on an active object; nothing in the base.
  virtual void applyEffect(QXSceneObject& /*object*/) {}
  virtual void undoEffect(QXSceneObject& /*object*/) {}
  void markSettled() { settled_ = true; }

 private:
  Row row_;
  std::weak_ptr<QXSceneObject> owner_;
  std::function<void()> onEnd_;
  std::unique_ptr<QXProxyTimer> lifeTimer_;
  bool activity_ = true;
  bool hasFlip_ = false;
  bool settled_ = false;
  std::int32_t effectStartTick_ = 0;
  std::int32_t effectTickCount_ = 0;
};
