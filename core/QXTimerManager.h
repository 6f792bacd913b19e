#pragma once
// One tick clock: turns the real time between frames into whole ticks and
// runs its timer list once per tick, in the order the timers were first started.
// The list holds timers (QXTimer) and tasks entered straight, without a timer
// of their own (a removed task is entered anew, at the end).
// A stopped timer or removed task keeps its place until the sweep every 250
// ticks (a timer started again before it keeps its turn); the pass skips it
// by a mark kept beside the list, without touching the timer. Likewise an entry whose task
// said when it can next act (`setWake`) is passed over until that tick.
// Neither costs the pass a visit: it walks a bit set of the entries that are
// due, and entries waiting for a later tick come back into it from a ring of
// lists by tick (each tick looks at its own list only), so a crowd of stopped
// or waiting timers (buffs waiting out their lives) costs nothing per tick.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/QXTimer.h"

class ITimerTick;

namespace runtime {
class Loop;
}

class QXTimerManager {
 public:
  using TimerList = std::vector<std::shared_ptr<QXTimer>>;

  static constexpr int MAX_COUNT = 100;
  static constexpr int GC_TIMER_INTERVAL_TICK = 250;

  // Subscribes the clocks of the current context to the loop's frame event;
  // each frame drives them in creation order.
  static void init(runtime::Loop& stage);
  // A new clock, appended to the context's timerManagerInstanceList.
  static std::unique_ptr<QXTimerManager> create();
  // The clocks of the current context, in the order they are driven.
  static std::vector<QXTimerManager*>& timerManagerInstanceList();

  ~QXTimerManager();
  QXTimerManager(const QXTimerManager&) = delete;
  QXTimerManager& operator=(const QXTimerManager&) = delete;

  // Takes the clock out of the driven list.
  void destroy();

  // Empties the timer list (entries dropped, not marked); factor 1, nothing owed, tick 0.
  void clearTimer();
  // Factor 1, nothing owed, tick 0; the timer list stays.
  void resetTimer();
  void setSupplementTick(int n) { delayCount_ += n; }
  void setDelayCount(int n) { delayCount_ = n; }
  void setCurrentTick(int n);
  void lock() { lock_ = true; }
  void unlock() { lock_ = false; }
  void pause(bool paused) { pause_ = paused; }
  int getCurrentTick() const { return currentTick_; }
  // The factor must be above 0 (LOGGER assertion).
  void setTickAddTimes(double factor);

  int currentFrame() const { return currentFrame_; }
  void setCurrentFrame(int ticksPerSecond);
  int currentDelayTime() const { return currentDelayTime_; }

  // Ceiling of ms x currentFrame / 1000, and of ticks x 1000 / currentFrame.
  int timeTransformTick(int ms) const;
  int tickTransformTime(int ticks) const;

  // Used by QXTimer::start and QXTimer::stop.
  void addTimer(const std::shared_ptr<QXTimer>& timer);
  void removeTimer(QXTimer& timer);

  // Tasks entered straight in the list: each tick's pass calls task.update
  // (the clock's tick). A handle names the task's entry from addTask until
  // removeTask or a clear; handles of removed tasks are given out again.
  static constexpr std::size_t NO_TASK = SIZE_MAX;
  // Appends the task, running from the next visit of its entry on.
  std::size_t addTask(ITimerTick& task);
  // Makes room for this many entries and task handles in all, so that
  // entering up to that many allocates nothing (a clear lets the room go).
  void reserve(std::size_t entries);
  // The task runs every tick again (a wake it was given is forgotten); it keeps its place.
  void restartTask(std::size_t handle);
  void removeTask(std::size_t handle);
  // As setWake, for a task.
  void setTaskWake(std::size_t handle, std::int64_t tick);
  // The task a handle names now, or null.
  ITimerTick* taskOf(std::size_t handle) const {
    return handle < tasks_.size() ? tasks_[handle].task : nullptr;
  }
  // The first tick at which a listed timer's firing can do anything: the
  // pass skips it before then. Only for timers whose firing is a no-op
  // before that tick (a task counting its own delay); starting the timer
  // again forgets it.
  void setWake(const QXTimer& timer, std::int64_t tick);

  // One frame of the runtime at `nowMs` (the runtime's monotonic milliseconds).
  void enterFrame(std::int64_t nowMs);

  // Whoever must see the clock between two ticks (a battle's recording):
  // `before` runs ahead of each tick with the last tick run, `after` once the
  // tick's timers have run. It stays through clears; an empty one removes it
  // (also from inside its own call).
  struct TickObserver {
    std::function<void(int lastTick)> before;
    std::function<void(int tick)> after;
  };
  void setTickObserver(TickObserver observer);
  // The observer in force (empty functions when none), so that one watching for a while can hand back to it.
  TickObserver tickObserver() const { return observer_ ? *observer_ : TickObserver{}; }

  // Entries in the list: timers and tasks, stopped and removed ones until the sweep takes them out.
  std::size_t entryCount() const { return timerList_->timers.size(); }
  int delayCount() const { return delayCount_; }
  // Inside a tick's pass (not between two ticks).
  bool ticking() const { return ticking_ > 0; }

 private:
  QXTimerManager();
  void runTick();
  void sweep();

  // The timers in their order and, at the same index, whether each is started.
  static constexpr std::int64_t WAKE_ALWAYS = INT64_MIN;
  static constexpr std::int64_t WAKE_NEVER = INT64_MAX;
  struct Entries {
    // Per entry, its timer, or null for a task entered straight.
    TimerList timers;
    // Per entry, the handle of its task (NO_TASK for a timer and a removed task).
    std::vector<std::size_t> handles;
    // Per entry, the first tick the pass visits it at: WAKE_ALWAYS for a
    // running timer, WAKE_NEVER for a stopped one, or the tick its task said
    // it acts next. Read when it is filed and when its waiting list comes up, never on a visit.
    std::vector<std::int64_t> wake;
    // Per entry, the task the pass calls: set for a task entered straight
    // while it is in, null for a removed one and a timer, so that the pass
    // reads no timer for most entries.
    std::vector<ITimerTick*> direct;
    // Bit i set: entry i is due (its wake is not after the clock's tick);
    // the pass visits these only. Clear for a stopped entry and a waiting
    // one. Whatever sets the tick other than by one step files every entry anew.
    std::vector<std::uint64_t> candidates;
    // The entries waiting for a later tick, in RING lists by their wake
    // modulo RING: each tick looks at its own list, where an entry whose
    // wake has come goes into the set and one due a round later stays. The
    // lists run through the entries (`links`, at the same index), so that
    // waiting and waking take a few steps and never allocate.
    static constexpr std::size_t RING = 256;
    static constexpr std::uint32_t NONE = UINT32_MAX;
    struct Link {
      std::uint32_t next = NONE, prev = NONE;
      std::uint32_t ring = NONE;  // the list it is in, NONE when not waiting
    };
    std::vector<Link> links;
    std::array<std::uint32_t, RING> ringHeads = filledRing();
    static std::array<std::uint32_t, RING> filledRing() {
      std::array<std::uint32_t, RING> heads;
      heads.fill(NONE);
      return heads;
    }
    void link(std::size_t i, std::int64_t tick);
    void unlink(std::size_t i);
    void mark(std::size_t i, bool on) {
      if (i / 64 >= candidates.size()) candidates.resize(i / 64 + 1, 0);
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      candidates[i / 64] = on ? candidates[i / 64] | bit : candidates[i / 64] & ~bit;
    }
  };
  // Replaced, not emptied, by clearTimer: a pass in progress finishes on the old list.
  std::shared_ptr<Entries> timerList_;
  // By handle: the task and the index of its entry in the list (the sweep moves it).
  struct TaskPlace {
    ITimerTick* task = nullptr;
    std::size_t entry = 0;
  };
  std::vector<TaskPlace> tasks_;
  std::vector<std::size_t> freeHandles_;
  // Appends an entry of that timer or task to the list; its index.
  std::size_t append(std::shared_ptr<QXTimer> timer, std::size_t handle, ITimerTick* direct);
  // Sets an entry's wake and puts it in force: in the set of entries the pass
  // visits, waiting in the ring, or neither (WAKE_NEVER).
  void fileWake(Entries& list, std::size_t index, std::int64_t wake);
  // Entries whose waiting tick has come go back into the set the pass visits.
  void wakeDue(Entries& list);
  // The set and the ring made anew from the wakes (after the sweep moved
  // entries, and when the tick was set).
  void refile(Entries& list);
  std::uint64_t listGeneration_ = 1;
  int currentFrame_ = 25;
  int currentDelayTime_ = 40;
  bool lock_ = false;
  bool pause_ = false;
  double tickAddTimes_ = 1;
  std::int64_t lastTime_ = 0;
  int currentTick_ = 0;
  int delayCount_ = 0;
  int lastGCTimerTick_ = 0;
  int ticking_ = 0;  // depth of tick passes in progress
  // Shared with a call in progress, so a replacement from inside it leaves the running one whole.
  std::shared_ptr<const TickObserver> observer_;
  // The driven list it stands in, of the context it was made in.
  std::vector<QXTimerManager*>* instanceList_ = nullptr;
};
