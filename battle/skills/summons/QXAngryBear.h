#pragma once
// The angry bear a monster's skill calls on one tower. It stands at its
// monster's place (its gravity point is the monster's), halts the monster,
// keeps debuffs off it and hides it behind its own clips, chosen by the
// monster's road direction:
//   prepare ("skill_prepare_"), once -> charge ("storage_capacity_"),
//   looping, for ceil(lastTime x 25 / 1000) ticks (the monster walks on
//   again, still hidden) -> end ("skill_end_"), once; on its "frame_key"
//   frame the strike starts, and at its last frame the bear is disposed.
// The strike runs by itself to its end: the tower takes no more pointer
// input and the "effect" clip plays on the scene's above-objects layer; on
// its "frame_key" frame a tower still active is removed from the battle
// without refund. A "buff" clip loops on the tower's head meanwhile.
// A bear whose activity was cleared during the charge (the boss stage's
// well) is disposed at the charge's end and spares the tower. Its monster's
// release disposes it at once. `dispose` gives the monster back (body,
// debuffs, its summons slot emptied) and runs once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/objects/QXSceneObject.h"

class QXMonster;
class QXProxyTimer;
class QXTower;

class QXAngryBear : public QXSceneObject {
 public:
  QXAngryBear(std::string asset, std::shared_ptr<QXMonster> monster, std::shared_ptr<QXTower> tower);
  ~QXAngryBear() override;

  void setLastTime(double ms) { lastTime_ = ms; }
  void endCreate();
  void stopPlayStorageCapacityAnimation();
  void playSkillEndAnimation();
  // The well's water over the charge clip's head; only while charging.
  void playWaterBuffAnimation(const std::shared_ptr<BitmapClip>& water);

  const std::shared_ptr<QXTower>& currentTower() const { return currentTower_; }
  bool isCharging() const { return charging_; }
  // The boss stage's well hears of the bear's end here (its disActive).
  void setOnEnd(std::function<void(QXAngryBear&)> fn) { onEnd_ = std::move(fn); }

  const runtime::display::Point& getGravityPoint(bool global = false) override;
  void dispose() override;

 private:
  std::shared_ptr<BitmapClip> child(const std::string& name) const;
  std::shared_ptr<QXAngryBear> self();
  void startCharge();

  std::string asset_;
  std::weak_ptr<QXMonster> currentMonster_;
  std::shared_ptr<QXTower> currentTower_;
  double lastTime_ = 0;
  BitmapClipManager::BucketHandle clips_;
  std::string suffix_;
  int flip_ = TYPE_NONE;
  std::shared_ptr<BaseAnimation> prepare_, charge_, end_, towerBuff_;
  std::shared_ptr<QXProxyTimer> chargeTimer_;
  runtime::display::Point ownGravity_;
  std::function<void(QXAngryBear&)> onEnd_;
  bool charging_ = false;
  bool released_ = false;
};
