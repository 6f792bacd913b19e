// The stage script's steps in time: a click waits a while for its button, and
// a run driven by a script ends only when its last step is over.
#include "game/StageScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "tests/runtime/LogCapture.h"

namespace {

bool logged(const runtimetest::LogCapture& log, const std::string& line) {
  return std::any_of(log.lines().begin(), log.lines().end(), [&](const auto& entry) { return entry.second == line; });
}

// A button that shows up some time after the script reaches its click: the
// click waits for it up to 5 s, and only a button that never comes is skipped.
TEST(StageScript, AClickWaitsForItsButtonBeforeItIsSkipped) {
  struct Case {
    long shownAfterMs;  // -1: never shown
    bool clicked;
  };
  for (const Case c : {Case{0, true}, Case{1'000, true}, Case{4'800, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.shownAfterMs);
    runtimetest::LogCapture log;
    runtime::ManualClock clock;
    runtime::Loop loop{clock};
    auto stage = runtime::display::Stage::make();
    auto button = std::make_shared<runtime::display::Group>();
    button->setName("btn_go");
    if (c.shownAfterMs == 0) stage->application().addChild(button);
    if (c.shownAfterMs > 0) loop.addTimer(c.shownAfterMs, [&] { stage->application().addChild(button); });
    bool done = false;
    std::string error;
    StageScript script(loop, stage, StageScript::read("click name btn_go\nwait 1\n", &error), nullptr,
                       [&] { done = true; });
    ASSERT_EQ(error, "");
    script.start();
    loop.advance(4'900);
    EXPECT_EQ(logged(log, "[ui]script click name btn_go"), c.clicked);
    EXPECT_FALSE(logged(log, "[ui]script click name btn_go skipped"));
    loop.advance(200);
    EXPECT_EQ(logged(log, "[ui]script click name btn_go skipped"), !c.clicked);
    EXPECT_TRUE(done);
  }
}

TEST(StageScript, AWaitLastsItsTimeEvenAsTheLastStep) {
  struct Case {
    const char* script;
    std::int64_t doneAtMs;  // after the first await's line
  };
  for (const Case c : {Case{"await ready\nwait 500\n", 500}, Case{"await ready\nwait 200\nwait 300\n", 500},
                       Case{"await ready\nwait 0\n", 0}}) {
    SCOPED_TRACE(c.script);
    runtime::ManualClock clock;
    runtime::Loop loop{clock};
    std::string error;
    const auto steps = StageScript::read(c.script, &error);
    ASSERT_FALSE(steps.empty()) << error;
    std::int64_t doneAt = -1;
    StageScript script(loop, runtime::display::Stage::make(), steps, {}, [&] { doneAt = loop.nowMs(); });
    script.start();
    loop.runPending();
    script.onLogLine("[ui]ready");
    const std::int64_t from = loop.nowMs();
    loop.runPending();
    if (c.doneAtMs > 0) {
      loop.advance(c.doneAtMs - 1);
      EXPECT_EQ(doneAt, -1) << "still waiting";
      EXPECT_FALSE(script.finished());
    }
    loop.advance(1);
    EXPECT_EQ(doneAt, from + c.doneAtMs);
    EXPECT_TRUE(script.finished());
  }
}

}  // namespace

namespace {

// A button on the stage itself, above the application (a game hint's panel),
// is clicked by name too.
TEST(StageScript, AClickFindsAButtonOnTheStageAboveTheApplication) {
  runtimetest::LogCapture log;
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  auto stage = runtime::display::Stage::make();
  auto panel = std::make_shared<runtime::display::Group>();
  auto button = std::make_shared<runtime::display::Group>();
  button->setName("btn_func");
  panel->addChild(button);
  stage->addChild(panel);
  std::string error;
  StageScript script(loop, stage, StageScript::read("click name btn_func\n", &error), nullptr, [] {});
  ASSERT_EQ(error, "");
  script.start();
  loop.advance(100);
  EXPECT_TRUE(logged(log, "[ui]script click name btn_func"));
  EXPECT_FALSE(logged(log, "[ui]script click name btn_func skipped"));
}

}  // namespace
