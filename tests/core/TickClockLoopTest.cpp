#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ITimerTick.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/support/ContextFixture.h"

namespace {

struct Recorder final : ITimerTick {
  std::string name;
  std::vector<std::string>* log;
  bool failAtTwo = false;
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void update(int tick) override {
    log->push_back(name + std::to_string(tick));
    if (failAtTwo && tick == 2) throw std::runtime_error("task failed");
  }
};

// The two program-wide clocks on a loop in test mode: the loop's frame event drives them.
class TickClockLoopTest : public testsupport::ContextFixture {
 public:
  runtime::ManualClock time;
  runtime::Loop loop{time};
  std::vector<std::string> log;
  Recorder battle{"d", &log}, tool{"t", &log};

  TickClockLoopTest() {
    QXProxyTimerManager::init(loop);
    QXProxyTimerManager::defaultInstance().addTask(battle);
    QXProxyTimerManager::toolInstance().addTask(tool);
  }
  ~TickClockLoopTest() override {
    QXProxyTimerManager::defaultInstance().clearTimer();
    QXProxyTimerManager::toolInstance().clearTimer();
  }
};

TEST_F(TickClockLoopTest, FramesDriveTheDefaultClockBeforeTheTool) {
  EXPECT_EQ(loop.frameRate(), QXProxyTimerManager::BASE_FRAME_RATE);
  loop.advance(40);  // the first frame after init runs no tick
  EXPECT_TRUE(log.empty());
  loop.advance(80);
  EXPECT_EQ(log, (std::vector<std::string>{"d1", "t1", "d2", "t2"}));
}

TEST_F(TickClockLoopTest, AStallInsideAnEventIsCaughtUpOverTwoFrames) {
  std::vector<int> ticksAtFrame;
  const runtime::Subscription after = loop.onFrame(
      [&] { ticksAtFrame.push_back(QXProxyTimerManager::defaultInstance().getCurrentTick()); });
  loop.advance(40);
  loop.post([this] { time.setNow(time.monotonicMs() + 5000); });  // an event that blocks for 5 s
  loop.runPending();
  loop.advance(40);
  // 125 ticks due after the stall: 100 in its frame, the 25 owed with the next one's own.
  EXPECT_EQ(ticksAtFrame, (std::vector<int>{0, 100, 126}));
  EXPECT_EQ(QXProxyTimerManager::toolInstance().getCurrentTick(), 126);
}

TEST_F(TickClockLoopTest, AFailingTaskEndsTheFrameForTheClocksAfterIt) {
  std::vector<std::string> frames;
  const runtime::Subscription after = loop.onFrame([&] {
    std::string seen;
    for (const std::string& s : log) seen += s + " ";
    frames.push_back(seen);
    log.clear();
  });
  battle.failAtTwo = true;
  loop.advance(40);
  time.setNow(time.monotonicMs() + 80);  // the next frame is late: 2 ticks due
  loop.advance(40);                      // the loop catches the error and goes on
  // The frame that failed ran d1 and d2 and left the tool clock alone; the
  // next frame has lost the failed one's ticks and the tool clock catches up.
  EXPECT_EQ(frames, (std::vector<std::string>{"", "d1 d2 ", "d3 t1 t2 t3 "}));
}

TEST_F(TickClockLoopTest, SecondInitFails) { EXPECT_THROW(QXProxyTimerManager::init(loop), std::runtime_error); }

}  // namespace
