#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ITimerTick.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTimer.h"
#include "core/QXTimerManager.h"
#include "tests/support/ContextFixture.h"

namespace {

using Log = std::vector<std::string>;

std::string joined(const Log& log) {
  std::string out;
  for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
  return out;
}

// A task that logs "<name><tick>" and may act at one tick.
struct Task final : ITimerTick {
  std::string name;
  Log* log;
  int actAt = -1;
  std::function<void()> act;

  Task(std::string n, Log* l) : name(std::move(n)), log(l) {}
  void update(int tick) override {
    log->push_back(name + std::to_string(tick));
    if (tick == actAt && act) std::exchange(act, nullptr)();
  }
};

// One clock driven frame by frame from a millisecond count of our own.
class ClockFixture : public testsupport::ContextFixture {
 public:
  QXProxyTimerManager clock;
  QXTimerManager& timers = clock.getTimerMamager();
  std::int64_t now = 1000;
  Log log;
  Task a{"A", &log}, b{"B", &log}, c{"C", &log}, d{"D", &log};

  ClockFixture() { frame(0); }  // the first frame only sets the time
  // One frame `ms` after the last; returns the ticks it ran.
  int frame(std::int64_t ms) {
    now += ms;
    const int before = timers.getCurrentTick();
    timers.enterFrame(now);
    return timers.getCurrentTick() - before;
  }
};

using TickClockTest = ClockFixture;

TEST_F(TickClockTest, FrameTimeBecomesWholeTicks) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> frames;  // ms between frames
    std::vector<int> ticks;            // ticks run by each
  };
  const Case cases[] = {
      {"frames of 40 ms", {40, 40, 40}, {1, 1, 1}},
      {"39 ms frames: none, then one with 38 ms carried", {39, 39, 39}, {0, 1, 1}},
      {"250 ms gives 6 ticks and carries 10 ms", {250, 29, 1}, {6, 0, 1}},
      {"a 5 s stall: 100 now, the 25 owed with the next", {5000, 40, 40}, {100, 26, 1}},
      {"an 11 s stall spreads over frames", {11000, 0, 0, 0}, {100, 100, 75, 0}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    QXProxyTimerManager fresh;
    QXTimerManager& t = fresh.getTimerMamager();
    std::int64_t at = 1000;
    t.enterFrame(at);  // the first frame only sets the time
    std::vector<int> ran;
    for (std::int64_t ms : cs.frames) {
      at += ms;
      const int before = t.getCurrentTick();
      t.enterFrame(at);
      ran.push_back(t.getCurrentTick() - before);
    }
    EXPECT_EQ(ran, cs.ticks);
  }
}

TEST_F(TickClockTest, ThirtyNineMsFramesLoseNoTime) {
  int zeroFrames = 0;
  int total = 0;
  for (int i = 0; i < 400; ++i) {
    const int n = frame(39);
    EXPECT_LE(n, 1);
    if (n == 0) ++zeroFrames;
    total += n;
  }
  EXPECT_EQ(total, 400 * 39 / 40);  // 390: every 40 ms became a tick
  EXPECT_EQ(zeroFrames, 10);        // one frame in 40
}

TEST_F(TickClockTest, SupplementTicksRunAtOneHundredPerFrame) {
  clock.setSupplementTick(5000);
  int frames = 0;
  int total = 0;
  while (timers.delayCount() > 0 || frames == 0) {
    const int n = frame(40);
    EXPECT_LE(n, QXTimerManager::MAX_COUNT);
    total += n;
    ++frames;
  }
  EXPECT_EQ(total, 5000 + frames);  // the owed ticks plus one per frame of real time
  EXPECT_EQ(frames, 51);
}

TEST_F(TickClockTest, PauseLosesTicksAndLockCatchesUp) {
  struct Case {
    const char* name;
    bool lock;
    bool pause;
    int afterRelease;  // ticks in the first 40 ms frame after the 3 s
  };
  const Case cases[] = {
      {"pause of 3 s loses 75 ticks", false, true, 1},
      {"lock of 3 s makes them up", true, false, 76},
      {"locked and paused, unlocked first: the time is dropped", true, true, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    if (cs.lock) clock.lock();
    if (cs.pause) clock.setPause(true);
    int during = 0;
    for (int i = 0; i < 75; ++i) during += frame(40);
    EXPECT_EQ(during, 0);
    clock.unlock();
    if (cs.lock && cs.pause) {
      EXPECT_EQ(frame(40), 0);  // converted and dropped while still paused
      clock.setPause(false);
      EXPECT_EQ(frame(40), 1);
    } else {
      clock.setPause(false);
      EXPECT_EQ(frame(40), cs.afterRelease);
    }
  }
}

TEST_F(TickClockTest, PauseKeepsOwedTicksOwed) {
  clock.setSupplementTick(30);
  clock.setPause(true);
  EXPECT_EQ(frame(400), 0);
  EXPECT_EQ(timers.delayCount(), 30);
  clock.setPause(false);
  EXPECT_EQ(frame(40), 31);
}

TEST_F(TickClockTest, TasksRunInOrderWithChangesDuringAPass) {
  struct Case {
    const char* name;
    std::function<void(ClockFixture&)> setup;  // arranges one action at tick 1
    const char* tick1;
    const char* tick2;
  };
  const Case cases[] = {
      {"A, B, C in the order added", nullptr, "A1 B1 C1", "A2 B2 C2"},
      {"A removes B: B is not called from that tick on",
       [](ClockFixture& f) {
         f.a.actAt = 1;
         f.a.act = [&f] { f.clock.removeTask(f.b); };
       },
       "A1 C1", "A2 C2"},
      {"B adds D: D runs in the same tick after C",
       [](ClockFixture& f) {
         f.b.actAt = 1;
         f.b.act = [&f] { f.clock.addTask(f.d); };
       },
       "A1 B1 C1 D1", "A2 B2 C2 D2"},
      {"C removes and re-adds A: A runs again at the end",
       [](ClockFixture& f) {
         f.c.actAt = 1;
         f.c.act = [&f] {
           f.clock.removeTask(f.a);
           f.clock.addTask(f.a);
         };
       },
       "A1 B1 C1 A1", "B2 C2 A2"},
      {"adding a registered task keeps its place",
       [](ClockFixture& f) {
         f.c.actAt = 1;
         f.c.act = [&f] { f.clock.addTask(f.a); };
       },
       "A1 B1 C1", "A2 B2 C2"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    clock.clearTimer();
    log.clear();
    for (Task* t : {&a, &b, &c, &d}) t->actAt = -1;
    clock.addTask(a);
    clock.addTask(b);
    clock.addTask(c);
    if (cs.setup) cs.setup(*this);
    frame(40);
    EXPECT_EQ(joined(log), cs.tick1);
    log.clear();
    frame(40);
    EXPECT_EQ(joined(log), cs.tick2);
  }
}

// Tasks that wait for a tick run, when it comes, in the order of their
// entries, never in the order their waits were set or end.
TEST_F(TickClockTest, WaitingTasksRunInListOrderWhenTheirTickComes) {
  struct Case {
    const char* name;
    std::function<void(ClockFixture&)> setup;  // after A, B, C, D were added, before tick 1
    const char* ticks[3];
  };
  const Case cases[] = {
      {"A, B, D wait for tick 3, set in the reverse order",
       [](ClockFixture& f) {
         f.clock.setTaskWake(f.d, 3);
         f.clock.setTaskWake(f.b, 3);
         f.clock.setTaskWake(f.a, 3);
       },
       {"C1", "C2", "A3 B3 C3 D3"}},
      {"A waits for 3 and D for 2: each at its tick, in its place",
       [](ClockFixture& f) {
         f.clock.setTaskWake(f.a, 3);
         f.clock.setTaskWake(f.d, 2);
       },
       {"B1 C1", "B2 C2 D2", "A3 B3 C3 D3"}},
      {"C wakes D (after it) and A (before it) at tick 2: D runs in that pass, A from the next",
       [](ClockFixture& f) {
         f.clock.setTaskWake(f.a, 9);
         f.clock.setTaskWake(f.d, 9);
         f.c.actAt = 2;
         f.c.act = [&f] {
           f.clock.setTaskWake(f.a, 2);
           f.clock.setTaskWake(f.d, 2);
         };
       },
       {"B1 C1", "B2 C2 D2", "A3 B3 C3 D3"}},
      {"B makes itself wait for tick 3",
       [](ClockFixture& f) {
         f.b.actAt = 1;
         f.b.act = [&f] { f.clock.setTaskWake(f.b, 3); };
       },
       {"A1 B1 C1 D1", "A2 C2 D2", "A3 B3 C3 D3"}},
      {"B wakes itself for the tick running: not called again in it",
       [](ClockFixture& f) {
         f.b.actAt = 1;
         f.b.act = [&f] { f.clock.setTaskWake(f.b, 1); };
       },
       {"A1 B1 C1 D1", "A2 B2 C2 D2", "A3 B3 C3 D3"}},
      {"B, waiting for tick 2, is removed by A in that tick",
       [](ClockFixture& f) {
         f.clock.setTaskWake(f.b, 2);
         f.a.actAt = 2;
         f.a.act = [&f] { f.clock.removeTask(f.b); };
       },
       {"A1 C1 D1", "A2 C2 D2", "A3 C3 D3"}},
      {"D, waiting for tick 3, is removed and added again by B at tick 2: every tick from then, at the end",
       [](ClockFixture& f) {
         f.clock.setTaskWake(f.d, 3);
         f.b.actAt = 2;
         f.b.act = [&f] {
           f.clock.removeTask(f.d);
           f.clock.addTask(f.d);
         };
       },
       {"A1 B1 C1", "A2 B2 C2 D2", "A3 B3 C3 D3"}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    clock.clearTimer();
    for (Task* t : {&a, &b, &c, &d}) {
      t->actAt = -1;
      clock.addTask(*t);
    }
    cs.setup(*this);
    for (const char* expected : cs.ticks) {
      log.clear();
      frame(40);
      EXPECT_EQ(joined(log), expected);
    }
  }
}

// Waits for 44, 300, 556 and 812 share one of the clock's lists (a round is
// 256 ticks): each comes at its own tick, through moves, removals and sweeps.
TEST_F(TickClockTest, WaitsManyRoundsAheadEachComeAtTheirOwnTick) {
  Task e{"E", &log};
  for (Task* t : {&a, &b, &c, &d, &e}) clock.addTask(*t);
  clock.setTaskWake(a, 300);
  clock.setTaskWake(b, 556);
  clock.setTaskWake(c, 44);
  clock.setTaskWake(d, 812);
  clock.setTaskWake(e, 556);
  std::string first;  // each task's first run, in order
  std::vector<char> seen;
  while (clock.getCurrentTick() < 900) {
    log.clear();
    frame(40);
    const int tick = clock.getCurrentTick();
    for (const std::string& run : log) {
      if (std::find(seen.begin(), seen.end(), run[0]) != seen.end()) continue;
      seen.push_back(run[0]);
      first += (first.empty() ? "" : " ") + run;
    }
    if (tick == 10) clock.setTaskWake(d, 45);  // from the end of the list to the tick after C
    if (tick == 100) clock.removeTask(e);  // from the list's middle
    if (tick == 200) clock.addTask(e);  // a new entry, every tick from the next
  }
  EXPECT_EQ(first, "C44 D45 E201 A300 B556");
  clock.removeTask(e);
}

// Setting the tick files every entry anew: a wait the clock had passed is
// kept again when the tick goes back before it, and one it jumps over is over.
TEST_F(TickClockTest, SettingTheTickKeepsEveryWaitAgainstTheNewTick) {
  clock.addTask(a);
  clock.addTask(b);
  clock.addTask(c);
  for (int i = 0; i < 20; ++i) frame(40);
  clock.setTaskWake(a, 15);  // passed: A runs every tick
  clock.setTaskWake(b, 30);
  clock.setTaskWake(c, 200);
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "A21");
  clock.setCurrentTick(12);  // before A's wait again
  log.clear();
  for (int i = 0; i < 4; ++i) frame(40);
  EXPECT_EQ(joined(log), "A15 A16");
  clock.setCurrentTick(100);  // past B's wait
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "A101 B101");
  clock.resetTimer();  // back to tick 0: every wait is ahead again
  log.clear();
  for (int i = 0; i < 15; ++i) frame(40);
  EXPECT_EQ(joined(log), "A15");
}

TEST_F(TickClockTest, ClearFromInsideATaskEndsThePassAndRestartsTheCount) {
  clock.addTask(a);
  clock.addTask(b);
  clock.addTask(c);
  b.actAt = 1;
  b.act = [this] {
    clock.clearTimer();
    clock.addTask(d);
  };
  frame(120);  // three ticks due: tick 1 is cleared inside, the other two run on the cleared clock
  EXPECT_EQ(joined(log), "A1 B1 D1 D2");
  EXPECT_EQ(clock.getCurrentTick(), 2);
}

TEST_F(TickClockTest, AnObserverSeesEveryTickFromOutsideThroughClearsAndMayLeaveFromInside) {
  clock.addTask(a);
  timers.setTickObserver({[this](int last) { log.push_back("<" + std::to_string(last)); },
                          [this](int tick) { log.push_back(std::to_string(tick) + ">"); }});
  frame(80);
  EXPECT_EQ(joined(log), "<0 A1 1> <1 A2 2>");
  log.clear();
  clock.clearTimer();
  clock.addTask(b);
  frame(40);
  EXPECT_EQ(joined(log), "<0 B1 1>") << "a clear keeps the observer";
  log.clear();
  // Leaving from inside its own call: the tick runs, nothing is observed after it.
  timers.setTickObserver({[this](int last) {
                            log.push_back("<" + std::to_string(last));
                            timers.setTickObserver({});
                          },
                          [this](int) { log.push_back("never"); }});
  frame(80);
  EXPECT_EQ(joined(log), "<1 B2 B3");
}

TEST_F(TickClockTest, AnErrorEndsTheFrameAndItsTicksAreLost) {
  clock.addTask(a);
  clock.addTask(b);
  clock.addTask(c);
  b.actAt = 2;
  b.act = [] { throw std::runtime_error("task failed"); };
  EXPECT_THROW(frame(160), std::runtime_error);
  EXPECT_EQ(clock.getCurrentTick(), 2);
  EXPECT_EQ(joined(log), "A1 B1 C1 A2 B2");
  log.clear();
  EXPECT_EQ(frame(40), 1);  // ticks 3 and 4 of the failed frame do not come back
  EXPECT_EQ(joined(log), "A3 B3 C3");
}

TEST_F(TickClockTest, RemovedEntriesAreSweptEvery250Ticks) {
  std::vector<std::unique_ptr<Task>> tasks;
  for (int i = 0; i < 10; ++i) {
    tasks.push_back(std::make_unique<Task>("t" + std::to_string(i) + ":", &log));
    clock.addTask(*tasks.back());
  }
  for (int i = 0; i < 5; ++i) clock.removeTask(*tasks[i]);
  EXPECT_EQ(timers.entryCount(), 10u);  // only marked
  for (int i = 0; i < 249; ++i) frame(40);
  EXPECT_EQ(timers.entryCount(), 10u);
  frame(40);  // tick 250
  EXPECT_EQ(timers.entryCount(), 5u);
  // The survivors keep their order and a re-added task goes to the end.
  clock.removeTask(*tasks[5]);
  clock.addTask(*tasks[5]);
  for (int i = 0; i < 250; ++i) frame(40);
  ASSERT_EQ(timers.entryCount(), 5u);
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "t6:501 t7:501 t8:501 t9:501 t5:501");
}

TEST_F(TickClockTest, ATimerStoppedAndStartedBeforeTheSweepKeepsItsTurn) {
  std::vector<std::shared_ptr<QXTimer>> entries;
  for (const char* name : {"P", "Q", "R"}) {
    entries.push_back(QXTimer::create(timers, 0));
    entries.back()->setOnTimer([this, name](QXTimer& t) { log.push_back(name + std::to_string(t.getCurrentTick())); });
    entries.back()->start();
  }
  entries[0]->stop();
  entries[1]->stop();
  frame(40);
  EXPECT_EQ(joined(log), "R1");
  entries[0]->start();  // before the sweep: back in its first place
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "P2 R2");
  for (int i = 0; i < 248; ++i) frame(40);  // tick 250: Q is swept out
  EXPECT_EQ(timers.entryCount(), 2u);
  entries[1]->start();  // after the sweep: at the end
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "P251 R251 Q251");
}

TEST_F(TickClockTest, ACallbackReplacedWhileItRunsFinishesWithItsOwnCapturesAndTheNewOneRunsNext) {
  QXProxyTimer timer(clock, 1);
  auto first = std::make_shared<std::string>("first");
  std::weak_ptr<std::string> firstAlive = first;
  timer.setOnTimer([&, held = std::move(first)](QXProxyTimer& t) {
    t.setOnTimer([&](QXProxyTimer&) { log.push_back("second"); });
    log.push_back(*held);  // the running callable is still whole
  });
  timer.start();
  frame(40);
  EXPECT_TRUE(firstAlive.expired());  // dropped once its call returned
  frame(40);
  EXPECT_EQ(joined(log), "first second");
}

TEST_F(TickClockTest, ARemovedTaskLeavesItsEntryToTheSweepAndTasksAddedMeanwhileGoToTheEnd) {
  std::vector<std::unique_ptr<Task>> tasks;
  for (int i = 0; i < 6; ++i) tasks.push_back(std::make_unique<Task>(std::string(1, static_cast<char>('P' + i)), &log));
  for (int i = 0; i < 3; ++i) clock.addTask(*tasks[i]);
  clock.removeTask(*tasks[0]);
  clock.addTask(*tasks[3]);  // before the sweep: a new entry, P's is still listed
  EXPECT_EQ(timers.entryCount(), 4u);
  clock.addTask(*tasks[0]);  // P again: entered anew, after S
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "Q1 R1 S1 P1");
  clock.removeTask(*tasks[0]);
  for (int i = 0; i < 249; ++i) frame(40);  // swept out: both of P's entries
  EXPECT_EQ(timers.entryCount(), 3u);
  clock.addTask(*tasks[4]);
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "Q251 R251 S251 T251");
  // A task whose entry the sweep moved leaves like any other, and one added after it takes the free handle.
  clock.removeTask(*tasks[2]);
  clock.addTask(*tasks[5]);
  clock.removeTask(*tasks[4]);
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "Q252 S252 U252");
  EXPECT_FALSE(clock.hasTask(*tasks[2]) || clock.hasTask(*tasks[4]));
  EXPECT_TRUE(clock.hasTask(*tasks[5]));
}

TEST_F(TickClockTest, ResetRestartsTheCountForRegisteredTasks) {
  clock.addTask(a);
  QXProxyTimer timer(clock, 10);
  int fired = 0;
  timer.setOnTimer([&](QXProxyTimer&) { fired = clock.getCurrentTick(); });
  for (int i = 0; i < 20; ++i) frame(40);
  timer.start();  // reference tick 20: due at 30
  clock.resetTimer();
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "A1");
  for (int i = 0; i < 28; ++i) frame(40);
  EXPECT_EQ(fired, 0);
  frame(40);
  EXPECT_EQ(fired, 30);
}

TEST_F(TickClockTest, ProxyTimersFireByDelayAndRepeatCount) {
  struct Case {
    const char* name;
    int delay;
    int repeat;
    int startAt;
    int until;
    std::vector<int> firings;
    std::vector<int> completions;
  };
  const Case cases[] = {
      {"delay 25 from tick 100", 25, 0, 100, 180, {125, 150, 175}, {}},
      {"delay 25, repeat 2", 25, 2, 100, 200, {125, 150}, {150}},
      {"delay 30, repeat 1", 30, 1, 10, 100, {40}, {40}},
      {"delay 0 fires at every tick", 0, 3, 5, 20, {6, 7, 8}, {8}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    clock.clearTimer();
    std::vector<int> firings, completions;
    QXProxyTimer timer(clock, cs.delay, cs.repeat);
    timer.setOnTimer([&](QXProxyTimer&) { firings.push_back(clock.getCurrentTick()); });
    timer.setTimerComplete([&](QXProxyTimer&) { completions.push_back(clock.getCurrentTick()); });
    while (clock.getCurrentTick() < cs.startAt) frame(40);
    timer.start();
    while (clock.getCurrentTick() < cs.until) frame(40);
    EXPECT_EQ(firings, cs.firings);
    EXPECT_EQ(completions, cs.completions);
    EXPECT_EQ(timer.isStop(), cs.repeat != 0);
  }
}

// The clock passes over a waiting timer until the tick it said it would
// fire at: whatever changes that tick must reach the clock in time.
TEST_F(TickClockTest, AWaitingProxyTimerFiresOnTimeWhateverChangesItsWait) {
  struct Case {
    const char* name;
    std::function<void(QXProxyTimer&)> change;  // at tick 5, by a task that runs before the timer
    std::vector<int> firings;                    // up to tick 40
  };
  const Case cases[] = {
      {"unchanged", nullptr, {10, 20, 30, 40}},
      {"shortened to 3", [](QXProxyTimer& t) { t.setDelayTick(3); }, {5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38}},
      {"shortened to 1", [](QXProxyTimer& t) { t.setDelayTick(1); }, [] {
         std::vector<int> every;
         for (int tick = 5; tick <= 40; ++tick) every.push_back(tick);
         return every;
       }()},
      {"lengthened to 20", [](QXProxyTimer& t) { t.setDelayTick(20); }, {20, 40}},
      {"started again", [](QXProxyTimer& t) { t.start(); }, {15, 25, 35}},
      {"stopped", [](QXProxyTimer& t) { t.stop(); }, {}},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    clock.clearTimer();
    std::vector<int> firings;
    QXProxyTimer timer(clock, 10);
    timer.setOnTimer([&](QXProxyTimer&) { firings.push_back(clock.getCurrentTick()); });
    clock.addTask(a);
    a.actAt = 5;
    a.act = cs.change ? std::function<void()>([&] { cs.change(timer); }) : nullptr;
    timer.start();
    while (clock.getCurrentTick() < 40) frame(40);
    EXPECT_EQ(firings, cs.firings);
  }
}

TEST_F(TickClockTest, TheSweepKeepsEveryWaitWithItsOwnTimer) {
  // A long wait in front of an every-tick task: once the sweep has taken the
  // waiting timer out, the task moves into its place and must not inherit its wait.
  QXProxyTimer waiting(clock, 400);
  waiting.start();
  clock.addTask(c);
  QXProxyTimer later(clock, 100);
  std::vector<int> firings;
  later.setOnTimer([&](QXProxyTimer&) { firings.push_back(clock.getCurrentTick()); });
  later.start();
  frame(40);
  waiting.stop();
  while (clock.getCurrentTick() < 250) frame(40);  // the sweep
  ASSERT_EQ(timers.entryCount(), 2u);
  log.clear();
  frame(40);
  frame(40);
  EXPECT_EQ(joined(log), "C251 C252");
  while (clock.getCurrentTick() < 300) frame(40);
  EXPECT_EQ(firings, (std::vector<int>{100, 200, 300}));
}

TEST_F(TickClockTest, WaitingEntriesBehindManyStoppedOnesComeBackInListOrder) {
  // A, then 130 stopped entries (the pass skips whole words of them), then B
  // of every tick, C waiting for tick 3 and D for tick 1000.
  std::vector<std::unique_ptr<Task>> stopped;
  clock.addTask(a);
  for (int i = 0; i < 130; ++i) {
    stopped.push_back(std::make_unique<Task>("x", &log));
    clock.addTask(*stopped.back());
    clock.removeTask(*stopped.back());
  }
  clock.addTask(b);
  clock.addTask(c);
  clock.setTaskWake(c, 3);
  clock.addTask(d);
  clock.setTaskWake(d, 1000);
  Task e{"E", &log};
  a.actAt = 2;
  a.act = [&] { clock.setTaskWake(d, 2); };  // due at once: D runs later in this pass
  b.actAt = 3;
  b.act = [&] { clock.addTask(e); };  // appended: runs in this pass
  c.actAt = 3;
  c.act = [&] { clock.setTaskWake(a, 5); };  // A, already passed, waits for tick 5
  const char* const ticks[] = {"A1 B1", "A2 B2 D2", "A3 B3 C3 D3 E3", "B4 C4 D4 E4", "A5 B5 C5 D5 E5"};
  for (const char* expected : ticks) {
    log.clear();
    frame(40);
    EXPECT_EQ(joined(log), expected);
  }
  clock.removeTask(e);
}

TEST_F(TickClockTest, CompletedTimerStartedAgainFiresAndCompletesOnce) {
  QXProxyTimer timer(clock, 30, 1);
  std::vector<int> firings, completions;
  timer.setOnTimer([&](QXProxyTimer&) { firings.push_back(clock.getCurrentTick()); });
  timer.setTimerComplete([&](QXProxyTimer&) { completions.push_back(clock.getCurrentTick()); });
  timer.start();
  for (int i = 0; i < 50; ++i) frame(40);
  timer.start();  // at tick 50
  for (int i = 0; i < 50; ++i) frame(40);
  EXPECT_EQ(firings, (std::vector<int>{30, 80}));
  EXPECT_EQ(completions, (std::vector<int>{30, 80}));
  EXPECT_TRUE(timer.isStop());
}

TEST_F(TickClockTest, ProxyTimerCallbacksThatStopOrRestartThemselves) {
  // Stopped in its last firing: the completion still comes.
  QXProxyTimer stopper(clock, 2, 2);
  int completions = 0;
  stopper.setOnTimer([](QXProxyTimer& t) {
    if (t.currentRepeat() == 2) t.stop();
  });
  stopper.setTimerComplete([&](QXProxyTimer&) { ++completions; });
  // Restarted by its completion: stopped right after it anyway.
  QXProxyTimer restarter(clock, 2, 1);
  restarter.setTimerComplete([](QXProxyTimer& t) { t.start(); });
  // Destroyed from its own firing: no call after, and no crash.
  QXProxyTimer destroyer(clock, 1);
  int destroyerCalls = 0;
  destroyer.setOnTimer([&](QXProxyTimer& t) {
    ++destroyerCalls;
    t.destroy();
  });
  stopper.start();
  restarter.start();
  destroyer.start();
  for (int i = 0; i < 10; ++i) frame(40);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(stopper.isStop());
  EXPECT_TRUE(restarter.isStop());
  EXPECT_FALSE(clock.hasTask(restarter));
  EXPECT_EQ(destroyerCalls, 1);
}

TEST_F(TickClockTest, ProxyTimerStartedByATaskWithDelayZeroRunsInThatTick) {
  QXProxyTimer timer(clock, 0, 1);
  std::vector<int> firings;
  timer.setOnTimer([&](QXProxyTimer&) { firings.push_back(clock.getCurrentTick()); });
  clock.addTask(a);
  a.actAt = 3;
  a.act = [&] { timer.start(); };
  for (int i = 0; i < 5; ++i) frame(40);
  EXPECT_EQ(firings, (std::vector<int>{3}));
}

TEST_F(TickClockTest, ClearLeavesProxyTimersUnstoppedButIdle) {
  QXProxyTimer timer(clock, 1);
  int calls = 0;
  timer.setOnTimer([&](QXProxyTimer&) { ++calls; });
  timer.start();
  frame(40);
  clock.clearTimer();
  frame(40);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(timer.isStop());
  timer.start();
  frame(40);
  EXPECT_EQ(calls, 2);
}

TEST_F(TickClockTest, MisuseFailsAnAssertion) {
  EXPECT_THROW(QXProxyTimer(clock, -1), std::runtime_error);
  QXProxyTimer timer(clock, 1);
  EXPECT_THROW(timer.setDelayTick(-2), std::runtime_error);
  EXPECT_THROW(clock.setTickAddTimes(0), std::runtime_error);
  EXPECT_THROW(QXTimer::create(timers, -1), std::runtime_error);
  EXPECT_THROW(QXProxyTimerManager::defaultInstance(), std::runtime_error);  // before init
}

TEST_F(TickClockTest, ConversionsRoundUp) {
  struct Case {
    int in;
    int ticks;  // timeTransformTick(in)
  };
  for (const Case& cv : {Case{0, 0}, Case{1, 1}, Case{40, 1}, Case{41, 2}, Case{1000, 25}, Case{1500, 38}})
    EXPECT_EQ(clock.timeTransformTick(cv.in), cv.ticks) << cv.in << " ms";
  struct Back {
    int ticks;
    int ms;
  };
  for (const Back& bv : {Back{0, 0}, Back{1, 40}, Back{25, 1000}, Back{30, 1200}})
    EXPECT_EQ(clock.tickTransformTime(bv.ticks), bv.ms) << bv.ticks << " ticks";
  EXPECT_EQ(clock.currentDelayTime(), 40);
  clock.setCurrentFrame(30);
  EXPECT_EQ(clock.currentDelayTime(), 33);
  EXPECT_EQ(clock.timeTransformTick(1000), 30);
  EXPECT_EQ(clock.tickTransformTime(1), 34);
}

}  // namespace

namespace {

// Two clocks side by side, each frame driving both.
class TwoClocksFixture : public ClockFixture {
 public:
  QXProxyTimerManager other;
  std::int64_t otherNow = 1000;
  TwoClocksFixture() { other.getTimerMamager().enterFrame(otherNow); }
  void both() {
    frame(40);
    other.getTimerMamager().enterFrame(otherNow += 40);
  }
};

using TickClockTasksTest = TwoClocksFixture;

TEST_F(TickClockTasksTest, ATaskOnTwoClocksIsFoundByEachUntilItLeavesIt) {
  struct Case {
    const char* name;
    std::function<void(TwoClocksFixture&)> steps;  // after A went on both clocks, B on the first
    bool onFirst, onSecond;
    const char* tick;  // what one frame of both clocks logs next
  };
  const Case cases[] = {
      {"on both", nullptr, true, true, "A1 B1 A1"},
      {"off the first, where it was placed", [](TwoClocksFixture& f) { f.clock.removeTask(f.a); }, false, true,
       "B1 A1"},
      {"off the second", [](TwoClocksFixture& f) { f.other.removeTask(f.a); }, true, false, "A1 B1"},
      {"off the first, then on it again: at the end",
       [](TwoClocksFixture& f) {
         f.clock.removeTask(f.a);
         f.clock.addTask(f.a);
       },
       true, true, "B1 A1 A1"},
      {"off both, then on the second alone",
       [](TwoClocksFixture& f) {
         f.clock.removeTask(f.a);
         f.other.removeTask(f.a);
         f.other.addTask(f.a);
       },
       false, true, "B1 A1"},
      {"the first cleared: gone there, still on the second, and back on the first",
       [](TwoClocksFixture& f) {
         f.clock.clearTimer();
         EXPECT_FALSE(f.clock.hasTask(f.a));
         f.clock.removeTask(f.a);  // nothing: not registered there any longer
         f.clock.addTask(f.b);
         f.clock.addTask(f.a);
       },
       true, true, "B1 A1 A1"},
      {"the second cleared", [](TwoClocksFixture& f) { f.other.clearTimer(); }, true, false, "A1 B1"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    clock.clearTimer();
    other.clearTimer();
    clock.addTask(a);
    other.addTask(a);
    clock.addTask(b);
    if (cs.steps) cs.steps(*this);
    EXPECT_EQ(clock.hasTask(a), cs.onFirst);
    EXPECT_EQ(other.hasTask(a), cs.onSecond);
    EXPECT_TRUE(clock.hasTask(b));
    EXPECT_FALSE(other.hasTask(b));
    log.clear();
    both();
    EXPECT_EQ(joined(log), cs.tick);
    clock.removeTask(a);
    other.removeTask(a);
    clock.removeTask(b);
    EXPECT_FALSE(clock.hasTask(a) || other.hasTask(a) || clock.hasTask(b));
  }
}

TEST_F(TickClockTasksTest, ACopyOrAClockMadeLaterIsNeverTakenForTheRegisteredOne) {
  clock.addTask(a);
  Task copy = a;  // registered nowhere, though a is
  EXPECT_FALSE(clock.hasTask(copy));
  clock.removeTask(copy);  // leaves a alone
  EXPECT_TRUE(clock.hasTask(a));
  Task assigned{"Z", &log};
  assigned = a;
  EXPECT_FALSE(clock.hasTask(assigned));

  // A task placed by a clock that is gone: a later clock (perhaps at the same address) registers it afresh.
  auto gone = std::make_unique<QXProxyTimerManager>();
  gone->addTask(b);
  gone.reset();
  auto later = std::make_unique<QXProxyTimerManager>();
  EXPECT_FALSE(later->hasTask(b));
  later->addTask(b);
  EXPECT_TRUE(later->hasTask(b));
  later->removeTask(b);
  EXPECT_FALSE(later->hasTask(b));
  clock.addTask(b);
  log.clear();
  frame(40);
  EXPECT_EQ(joined(log), "A1 B1");
}

// Many tasks coming and going in turns, as a battle's crowd does: each runs
// exactly while registered and in the order of its entry.
TEST_F(TickClockTasksTest, TasksComingAndGoingInTurnsRunExactlyWhileRegistered) {
  std::vector<std::unique_ptr<Task>> tasks;
  Log quiet;
  for (int i = 0; i < 300; ++i) tasks.push_back(std::make_unique<Task>(std::to_string(i) + ":", &quiet));
  std::vector<bool> on(tasks.size(), false);
  std::uint32_t seed = 7;
  for (int round = 0; round < 600; ++round) {
    for (int k = 0; k < 5; ++k) {
      seed = seed * 1664525u + 1013904223u;
      const std::size_t i = (seed >> 8) % tasks.size();
      if (on[i]) clock.removeTask(*tasks[i]);
      else clock.addTask(*tasks[i]);
      on[i] = !on[i];
    }
    quiet.clear();
    frame(40);
    std::size_t expected = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      EXPECT_EQ(clock.hasTask(*tasks[i]), on[i]);
      expected += on[i];
    }
    ASSERT_EQ(quiet.size(), expected) << "round " << round;
  }
}

// The clock against a plain model over fixed-seed steps: a list of entries
// in order of entry, each a task, whether it is still in and the first tick
// it may run at. A tick's pass runs, in order, every entry in and due when
// its turn comes. Tasks join, leave, join again, wait and are woken, from
// outside a tick and from inside one (for entries before and after the
// running one), across many sweeps and a few clears; each call is checked
// against the model's next entry as it comes.
TEST_F(TickClockTasksTest, CallsFollowAPlainModelOfTheListThroughJoinsLeavesWaitsSweepsAndClears) {
  struct Entry {
    std::size_t task;
    bool in;
    std::int64_t wake;
  };
  std::vector<Entry> model;
  std::size_t at = 0;  // the model's pass: entries before it have had their turn
  int tick = 0;  // the tick of the pass
  std::uint32_t seed = 20261229;
  auto next = [&](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  struct ModelTask final : ITimerTick {
    std::function<void()> onUpdate;
    void update(int) override { onUpdate(); }
  };
  std::vector<ModelTask> tasks(48);
  auto inModel = [&](std::size_t t) {
    return std::find_if(model.begin(), model.end(), [&](const Entry& e) { return e.in && e.task == t; });
  };
  auto nextDue = [&] {
    while (at < model.size() && !(model[at].in && tick >= model[at].wake)) ++at;
  };
  // One change, to the clock and to the model alike.
  auto change = [&] {
    const std::size_t t = next(static_cast<std::uint32_t>(tasks.size()));
    const auto entry = inModel(t);
    switch (next(4)) {
      case 0:
      case 1:  // joins (at the end), or runs every tick again where it stands
        clock.addTask(tasks[t]);
        if (entry == model.end())
          model.push_back({t, true, INT64_MIN});
        else
          entry->wake = INT64_MIN;
        break;
      case 2:
        clock.removeTask(tasks[t]);
        if (entry != model.end()) entry->in = false;
        break;
      default: {  // waits, or is due at once
        const std::int64_t wake = clock.getCurrentTick() - 2 + static_cast<std::int64_t>(next(9));
        clock.setTaskWake(tasks[t], wake);
        if (entry != model.end()) entry->wake = wake;
        break;
      }
    }
  };
  int calls = 0, wrong = 0, longestCount = 0;
  for (std::size_t t = 0; t < tasks.size(); ++t) {
    tasks[t].onUpdate = [&, t] {
      ++calls;
      nextDue();
      if (at == model.size() || model[at].task != t) {
        if (++wrong < 5) ADD_FAILURE() << "tick " << tick << ": task " << t << " ran out of turn";
      } else {
        ++at;
      }
      if (next(12) == 0) change();
    };
  }
  for (int round = 0; round < 3000 && wrong == 0; ++round) {
    for (std::uint32_t k = next(7); k > 0; --k) change();
    if (next(700) == 0) {
      clock.clearTimer();
      model.clear();
    }
    tick = clock.getCurrentTick() + 1;
    at = 0;
    frame(40);
    ASSERT_EQ(clock.getCurrentTick(), tick);
    longestCount = std::max(longestCount, tick);
    nextDue();
    ASSERT_EQ(at, model.size()) << "tick " << tick << ": task " << model[at].task << " was due and did not run";
    for (std::size_t t = 0; t < tasks.size(); ++t)
      ASSERT_EQ(clock.hasTask(tasks[t]), inModel(t) != model.end()) << "tick " << tick << " task " << t;
    std::erase_if(model, [](const Entry& e) { return !e.in; });  // the order of the rest stays: the model needs no sweep
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(calls, 30000);
  EXPECT_GT(longestCount, 750) << "several sweeps between two clears";
}

}  // namespace
