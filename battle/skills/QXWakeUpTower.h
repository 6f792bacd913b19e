#pragma once
// The boss stage's wake-up control: the player wakes a tower that a
// stop-attack debuff (buff type 16) has stunned by pressing on it and
// swiping sideways across it. Nothing here acts by itself: the battle
// module's pointer handlers call it (boss fights only).
//
// A press on a stunned tower (`onMouseDownTower`) takes the tower's swipe
// counter (radius 5: a pass beyond centre x +- 17.5 on alternate sides,
// within centre y +- 100), making it on the tower's first press; the count
// survives releases and goes with the tower. Pointer moves feed the counter
// while the press lasts and the tower is still stunned; at 5 passes the
// control stops and the tower is woken: every type-16 buff leaves it.
// `stop` (release, completion) puts the tower back at the x it had when its
// counter was made. Two clips of the clip set follow the pointer: "mouse_over"
// over a stunned tower while no press lasts, "mouse_move" while swiping; both
// are hidden, take no pointer input and sit on the scene's top layer.
//
// The wake-up itself goes through the scene (`wakeUpTowerByPlayer`): at once
// offline, as an operation every client of an online fight runs at the
// server's tick. The count and the clips are the swiping player's own. A
// missing clip set gives a control without clips that still counts.
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

class BaseAnimation;
class QXScene;
class QXShakeOperator;
class QXTower;

class QXWakeUpTower : public std::enable_shared_from_this<QXWakeUpTower> {
 public:
  static constexpr int SHAKE_RADIUS = 5;

  // Makes the clips of the set and adds them, hidden, to the scene's top layer.
  static std::shared_ptr<QXWakeUpTower> make(QXScene& scene, const std::string& clipSet);
  ~QXWakeUpTower();
  QXWakeUpTower(const QXWakeUpTower&) = delete;
  QXWakeUpTower& operator=(const QXWakeUpTower&) = delete;

  // A press on a tower (nothing unless it cannot attack).
  void onMouseDownTower(const std::shared_ptr<QXTower>& tower);
  // Every pointer move: the tower under the pointer (or null) and the pointer in scene coordinates.
  void moveForWakeUpTower(QXTower* target, runtime::display::Point inScene);
  // The pointer was released (or the tower woke).
  void stop();
  // The pointer left a tower.
  void stopMoveTower();

  bool mouseDownTower() const { return mouseDownTower_; }
  QXTower* currentTower() const { return currentTower_.lock().get(); }
  BaseAnimation* overClip() const { return over_.get(); }
  BaseAnimation* moveClip() const { return move_.get(); }

 private:
  QXWakeUpTower() = default;
  void onShakeComplete(QXTower& tower);

  std::shared_ptr<BaseAnimation> over_;
  std::shared_ptr<BaseAnimation> move_;
  std::shared_ptr<QXShakeOperator> shakeOperator_;
  std::weak_ptr<QXTower> currentTower_;
  std::weak_ptr<QXScene> scene_;
  bool mouseDownTower_ = false;
};
