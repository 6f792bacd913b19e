// The stage script's steps in time: a run driven by a script ends only when
// its last step is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/StageScript.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "runtime/display/Stage.h"

namespace {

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
