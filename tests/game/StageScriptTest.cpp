#include "game/StageScript.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
