#pragma once
// The hit blink: a struck scene object lights up twice. `colorTrancsform`
// starts one blink per object (a second hit while it blinks changes
// nothing); the blink runs on the battle clock and toggles the body's filter
// at most every 120 ms of battle time (3 ticks), four times: lit, dark, lit,
// dark. The first toggle comes on the first tick the blink sees from tick 3.
// An object that has left the battle (inactive or gone) ends its blink at
// its next toggle time without being lit.
// Sound form: when it goes dark and when it ends, the body gets back the
// filters the object itself shows (its focus highlight, or none), instead
// of being emptied, so a focused tower keeps its highlight after a hit.
// The blinks in progress belong to the battle (BattleContext); an ended
// blink waits there, still a task of the clock, for the next hit, so that
// hits allocate nothing; the battle makes a few spares ahead, off the clock
// until their first hit.
#include <memory>

#include "core/ITimerTick.h"

class QXSceneObject;

class QXSceneObjectBitmapColorChange final : public ITimerTick,
                                             public std::enable_shared_from_this<QXSceneObjectBitmapColorChange> {
 public:
  static void colorTrancsform(const std::shared_ptr<QXSceneObject>& object);
  // Whether the object blinks now: its own flag, which the blink sets when it
  // starts and clears when it ends or the battle closes.
  static bool isBlinking(const QXSceneObject& object);

  explicit QXSceneObjectBitmapColorChange(const std::shared_ptr<QXSceneObject>& object);
  // An ended blink of no object: a spare made ahead.
  QXSceneObjectBitmapColorChange() : running_(false) {}
  // An ended blink made new for `object`.
  void restart(const std::shared_ptr<QXSceneObject>& object);
  ~QXSceneObjectBitmapColorChange() override;

  void update(int tick) override;
  // Ends the blink: the object's own filters back, out of the list, idle on
  // the clock among the spares (off it when no battle is open).
  void shop();
  // Off the clock and back to the object's own filters (the battle closes).
  void detach();

  int maxLastTick = 4;
  double lastPlayTick = 0;
  bool redLock = true;

 private:
  // The object's own filters back and its blinking flag down (when it is still there).
  void release();

  std::weak_ptr<QXSceneObject> sceneObject_;
  bool running_;
};
