#pragma once
// The battle repair: the running battle is built again and fast-forwarded,
// behind a cover, to the tick it stood at. The new scene starts from the
// fight's seed at the start of its sequence, and every input the old scene
// queued between two ticks is played into it after the same tick (a
// player's through its entry, a server's broadcast as it stands) — except a
// record that came after its own tick, which is queued just before it, where
// every other client ran it. So a repaired battle stands where one never
// interrupted would. Records the server sends during the repair wait in the
// new scene for their ticks. The repair ends (`reached`) when the new scene
// has run the tick the old one stood at.
//
// The inputs it plays again enter the new scene's queue without its `queued`
// hook: a recording that follows the new scene from the start of the repair
// (BattleRecorder::follow) sees each input once, and the records that arrive
// during the repair as they come.
//
// While it runs the repair watches the battle clock between its ticks (the
// clock's tick observer), handing each tick on to the observer it found there
// and giving the clock back to it when it ends.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/QXSceneRecordedInput.h"
#include "core/QXTimerManager.h"

class QXScene;

class BattleRepair {
 public:
  // A battle whose records keep coming late is not rebuilt again and again:
  // past this many repairs a late record runs late, as logged.
  static constexpr int MAX_REPAIRS = 3;

  struct Hooks {
    // Disposes the scene in force and builds a new one, not yet started; the new scene (null: failed).
    std::function<std::shared_ptr<QXScene>()> rebuildScene;
    // The scene and the control bar shown, the cover gone (true), or the other way round.
    std::function<void(bool shown)> showBattle;
    // The new scene has run the tick the repair began at (called after that tick's timers, or at once for tick 0).
    std::function<void()> reached;
  };

  explicit BattleRepair(Hooks hooks);
  ~BattleRepair();
  BattleRepair(const BattleRepair&) = delete;
  BattleRepair& operator=(const BattleRepair&) = delete;

  // Rebuilds `scene` (running) and fast-forwards the new one; false, with the
  // reason logged, when no repair can be made of it.
  bool begin(const std::shared_ptr<QXScene>& scene, bool online);
  // Ends the repair in progress (the battle shows again); nothing without one.
  void complete();
  bool repairing() const { return repairing_; }
  int repairs() const { return repairs_; }
  // The tick the repair in progress runs to.
  int targetTick() const { return targetTick_; }

 private:
  void between(int lastTick);
  void play(QXScene& scene, const UserOperation& op) const;
  void stopWatching();

  Hooks hooks_;
  std::weak_ptr<QXScene> scene_;
  std::vector<QXSceneRecordedInput> inputs_;
  std::size_t next_ = 0;
  int targetTick_ = 0;
  int repairs_ = 0;
  bool online_ = false;
  bool repairing_ = false;
  bool watching_ = false;
  QXTimerManager::TickObserver handedOver_;
};
