/*
 * Sends pointer, key, frame and stage events through small node trees and compares what the
 * listeners wrote into a Log with the expected sequence. Pointer input enters through the Stage,
 * which finds the target; the event then climbs through the ancestors, and listeners on one node
 * run by priority. Some tests call invokeListeners directly, which needs no stage. Subscriptions
 * are kept in locals so that registrations can be ended at a chosen moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runtime/display/DisplayFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace displaytest;
using Log = std::vector<std::string>;

// A tab panel holding a page clip holding a button: the skin layout of a screen.
struct TabScene {
  std::shared_ptr<Stage> stage = Stage::make();
  std::shared_ptr<Group> tabPanel = group("tabPanelClip");
  std::shared_ptr<Group> container = group("mc_container");
  std::shared_ptr<Group> page = group("mc_view");
  // Covers x 10..50 and y 10..30 on the stage, as its ancestors sit at the origin, so the clicks
  // at (20, 15) land on it.
  std::shared_ptr<Group> button = box("btn_close", 10, 10, 40, 20);
  TabScene() {
    page->addChild(button);
    container->addChild(page);
    tabPanel->addChild(container);
    stage->application().addChild(tabPanel);
  }
};

TEST(Bubbling, PageHandlerRunsBeforeItsTabPanelsAndBothSeeTheDeepestTarget) {
  TabScene s;
  Log log;
  // The panel registers first yet logs second: the tree decides the order between nodes, not the
  // time of registration.
  auto panel = s.tabPanel->on(EventType::Click, [&](Event& e) { log.push_back("panel:" + e.target()->name()); });
  auto page = s.page->on(EventType::Click, [&](Event& e) { log.push_back("page:" + e.target()->name()); });
  auto stage = s.stage->on(EventType::Click, [&](Event& e) {
    log.push_back("stage:" + e.currentTarget()->name());
  });
  click(*s.stage, 20, 15);
  EXPECT_EQ(log, (Log{"page:btn_close", "panel:btn_close", "stage:stage"}));
}

struct StopCase {
  const char* what;
  bool immediate;
  Log expected;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class Stopping : public ::testing::TestWithParam<StopCase> {};

TEST_P(Stopping, StopsWhereItShould) {
  TabScene s;
  Log log;
  const bool immediate = GetParam().immediate;
  // Registered before page-high but run after it, because -5 is below 10. The panel's 100 does not
  // put it ahead of the page: priority only orders listeners on the same node.
  auto low = s.page->on(EventType::Click, [&](Event&) { log.push_back("page-low"); }, -5);
  auto high = s.page->on(
      EventType::Click,
      [&](Event& e) {
        log.push_back("page-high");
        if (immediate) {
          e.stopImmediatePropagation();
        } else {
          e.stopPropagation();
        }
      },
      10);
  auto panel = s.tabPanel->on(EventType::Click, [&](Event&) { log.push_back("panel"); }, 100);
  click(*s.stage, 20, 15);
  EXPECT_EQ(log, GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Stopping,
                         ::testing::Values(StopCase{"stop-immediate at a high priority blocks the rest and the ancestors",
                                                    true, {"page-high"}},
                                           StopCase{"stop lets the node's other listeners run, not the ancestors'",
                                                    false, {"page-high", "page-low"}}), testsupport::CaseName());

TEST(Listeners, PriorityThenRegistrationOrder) {
  auto n = group("n");
  Log log;
  auto a = n->on(EventType::Click, [&](Event&) { log.push_back("a0"); });
  auto b = n->on(EventType::Click, [&](Event&) { log.push_back("b5"); }, 5);
  auto c = n->on(EventType::Click, [&](Event&) { log.push_back("c0"); });
  auto d = n->on(EventType::Click, [&](Event&) { log.push_back("d5"); }, 5);
  Event e(EventType::Click);
  // Higher priority goes first, then order of registration within a priority: both 5s, then both
  // 0s, 0 being the default.
  n->invokeListeners(e);
  EXPECT_EQ(log, (Log{"b5", "d5", "a0", "c0"}));
}

TEST(Listeners, RemovedDuringDispatchIsNotCalledAddedDuringDispatchWaits) {
  auto n = group("n");
  Log log;
  runtime::Subscription later;
  runtime::Subscription added;
  auto first = n->on(EventType::Click, [&](Event&) {
    log.push_back("first");
    later.reset();
    // Guarded so that the second event does not register another. The first event does not call
    // added, as it joined while that event was under way; on the second its priority of 100 puts
    // it in front.
    if (!added) added = n->on(EventType::Click, [&](Event&) { log.push_back("added"); }, 100);
  });
  // Registered after first with equal priority, so it is still waiting when first removes it.
  later = n->on(EventType::Click, [&](Event&) { log.push_back("later"); });
  Event e1(EventType::Click);
  n->invokeListeners(e1);
  EXPECT_EQ(log, (Log{"first"}));
  log.clear();
  Event e2(EventType::Click);
  n->invokeListeners(e2);
  EXPECT_EQ(log, (Log{"added", "first"}));
}

TEST(Listeners, HandleEndsTheRegistrationAndOutlivingTheTargetIsSafe) {
  Log log;
  runtime::Subscription sub;
  {
    auto n = group("n");
    sub = n->on(EventType::Click, [&](Event&) { log.push_back("x"); });
    Event e(EventType::Click);
    n->invokeListeners(e);
    sub.reset();
    n->invokeListeners(e);
    // This registration is still held when n goes out of scope, so sub outlives the node it refers
    // to.
    sub = n->on(EventType::Click, [&](Event&) { log.push_back("y"); });
  }
  sub.reset();  // the node is gone: nothing happens
  EXPECT_EQ(log, (Log{"x"}));
}

TEST(Listeners, ListenerThatRemovesItselfAndDropsItsNode) {
  auto stage = Stage::make();
  auto n = box("n", 0, 0, 10, 10);
  stage->application().addChild(n);
  int calls = 0;
  runtime::Subscription self;
  self = n->on(EventType::Click, [&](Event&) {
    ++calls;
    self.reset();
    stage->application().removeChild(*n);
    // Comes last because removeChild still needs n. It drops the test's own reference while the
    // node's listener is running, so the dispatch must cope with losing both node and
    // registration.
    n.reset();
  });
  click(*stage, 5, 5);
  click(*stage, 5, 5);
  EXPECT_EQ(calls, 1);
}

TEST(StageEvents, RemovedFromStageReachesEveryDescendantWhileStillOnStage) {
  auto stage = Stage::make();
  auto screen = group("screen");
  auto skin = group("skin");
  auto holder = group("holder");
  skin->addChild(holder);
  screen->addChild(skin);
  stage->popUps().addChild(screen);
  Log log;
  std::vector<runtime::Subscription> subs;
  for (auto* n : {screen.get(), skin.get(), holder.get()}) {
    // n is captured by value, since the loop variable changes. A ? marks a target other than the
    // node itself; @stage marks a node that can still reach its stage.
    subs.push_back(n->on(EventType::RemovedFromStage, [&log, n](Event& e) {
      log.push_back(n->name() + (e.target() == n ? "" : "?") + (n->stage() != nullptr ? "@stage" : ""));
    }));
  }
  stage->popUps().removeChild(*screen);
  // Parents are told before children, and the link to the stage is cut only after the last of them
  // has heard.
  EXPECT_EQ(log, (Log{"screen@stage", "skin@stage", "holder@stage"}));
  EXPECT_EQ(holder->stage(), nullptr);
  log.clear();
  skin->removeChild(*holder);  // off the stage already: no event
  EXPECT_TRUE(log.empty());
}

TEST(StageEvents, AddedToStageReachesEveryDescendantOnlyWhenTheStageIsReached) {
  auto stage = Stage::make();
  auto screen = group("screen");
  auto skin = group("skin");
  Log log;
  auto a = screen->on(EventType::AddedToStage, [&](Event&) { log.push_back("screen"); });
  auto b = skin->on(EventType::AddedToStage, [&](Event&) { log.push_back("skin"); });
  // Joining a parent that is itself off the stage sends nothing. The skin then moves from off to
  // screen, and both hear the event once screen is added to the application layer, parent first.
  auto offStage = group("off");
  offStage->addChild(skin);
  EXPECT_TRUE(log.empty());
  screen->addChild(skin);
  stage->application().addChild(screen);
  EXPECT_EQ(log, (Log{"screen", "skin"}));
  EXPECT_EQ(skin->stage(), stage.get());
}

TEST(Hover, RollEventsDoNotBubbleOverAndOutDo) {
  auto stage = Stage::make();
  auto parent = group("parent");
  auto left = box("left", 0, 0, 50, 50);
  auto right = box("right", 50, 0, 50, 50);
  parent->addChild(left);
  parent->addChild(right);
  stage->application().addChild(parent);
  Log log;
  std::vector<runtime::Subscription> subs;
  // The lambda keeps what as a bare pointer, which holds because the callers pass string literals.
  auto record = [&](const char* what) {
    return [&log, what](Event& e) { log.push_back(std::string(what) + ":" + e.target()->name()); };
  };
  subs.push_back(parent->on(EventType::RollOver, record("parent.rollOver")));
  subs.push_back(parent->on(EventType::RollOut, record("parent.rollOut")));
  subs.push_back(parent->on(EventType::MouseOver, record("parent.over")));
  subs.push_back(parent->on(EventType::MouseOut, record("parent.out")));

  // Gives hover a known start outside the parent, whose boxes span x 0..100; anything logged so
  // far is thrown away.
  stage->pointerMove(200, 200);  // over nothing
  log.clear();
  stage->pointerMove(10, 10);
  EXPECT_EQ(log, (Log{"parent.rollOver:parent", "parent.over:left"}));
  log.clear();
  // A bubbling roll event from left or right would add an entry here with that box's name.
  stage->pointerMove(60, 10);  // within the parent: no roll event for it
  EXPECT_EQ(log, (Log{"parent.out:left", "parent.over:right"}));
  log.clear();
  stage->pointerMove(300, 300);
  EXPECT_EQ(log, (Log{"parent.out:right", "parent.rollOut:parent"}));
}

TEST(Hover, ChangesOnAFrameWithoutPointerMovement) {
  auto stage = Stage::make();
  auto below = box("below", 0, 0, 100, 100);
  auto mover = box("mover", 0, 0, 100, 100);
  stage->application().addChild(below);
  stage->application().addChild(mover);
  Log log;
  auto a = mover->on(EventType::MouseOut, [&](Event&) { log.push_back("mover.out"); });
  auto b = below->on(EventType::MouseOver, [&](Event&) { log.push_back("below.over"); });
  stage->pointerMove(50, 50);
  EXPECT_TRUE(log.empty());
  // mover now covers x 300..400, so the resting pointer at (50, 50) is over below. enterFrame
  // notices the difference; the frame after it finds nothing new, so the log stays at 2.
  mover->setX(300);
  EXPECT_TRUE(log.empty()) << "nothing is sent before the frame";
  stage->enterFrame(40);
  EXPECT_EQ(log, (Log{"mover.out", "below.over"}));
  stage->enterFrame(80);
  EXPECT_EQ(log.size(), 2u);
}

TEST(Hover, TakingTheHoveredNodeAwayDoesNotRollOverItsAncestorsAgain) {
  auto stage = Stage::make();
  auto parent = box("parent", 0, 0, 100, 100);
  auto child = box("child", 10, 10, 20, 20);
  parent->addChild(child);
  stage->application().addChild(parent);
  Log log;
  auto a = parent->on(EventType::RollOver, [&](Event&) { log.push_back("parent.rollOver"); });
  auto b = parent->on(EventType::MouseOver, [&](Event& e) { log.push_back("over:" + e.target()->name()); });
  auto c = child->on(EventType::MouseOut, [&](Event&) { log.push_back("child.out"); });
  stage->pointerMove(15, 15);
  // Clears the first roll over and over:child, so what follows comes from the removal alone.
  // parent was already under the pointer through its child, hence no new roll over.
  log.clear();
  parent->removeChild(*child);
  stage->enterFrame(40);
  EXPECT_EQ(log, (Log{"over:parent"})) << "no out for a node that left, no second roll over";
}

TEST(Focus, PressMovesFocusAndTheOldOneHearsFocusOutKeysGoToTheFocus) {
  auto stage = Stage::make();
  auto list = group("list");
  auto item = box("item", 0, 0, 50, 50);
  list->addChild(item);
  auto other = box("other", 100, 0, 50, 50);
  stage->application().addChild(list);
  stage->application().addChild(other);
  Log log;
  auto a = list->on(EventType::FocusOut, [&](Event& e) { log.push_back("list.focusOut:" + e.target()->name()); });
  auto k = stage->on(EventType::KeyDown, [&](Event& e) {
    log.push_back("key:" + e.target()->name() + ":" + std::to_string(e.keyCode()));
  });
  // The press on item moves the focus there; the later press on other takes it away, and focusOut
  // bubbles from item up to list.
  click(*stage, 10, 10);
  stage->keyDown(13);
  click(*stage, 110, 10);
  stage->keyDown(27);
  EXPECT_EQ(log, (Log{"key:item:13", "list.focusOut:item", "key:other:27"}));
  stage->application().removeChild(*other);
  log.clear();
  stage->keyDown(8);
  EXPECT_EQ(log, (Log{"key:stage:8"})) << "a focus that left the stage falls back to the stage";
}

TEST(FrameEvent, ReachesListenersOnTheStageOnly) {
  auto stage = Stage::make();
  auto on = group("on");
  auto off = group("off");
  stage->application().addChild(on);
  int onCount = 0, offCount = 0, stageCount = 0;
  auto a = on->on(EventType::EnterFrame, [&](Event&) { ++onCount; });
  auto b = off->on(EventType::EnterFrame, [&](Event&) { ++offCount; });
  auto c = stage->on(EventType::EnterFrame, [&](Event&) { ++stageCount; });
  stage->enterFrame(40);
  stage->enterFrame(80);
  EXPECT_EQ(onCount, 2);
  EXPECT_EQ(offCount, 0);
  EXPECT_EQ(stageCount, 2);
  // The time handed to the last enterFrame, not the 40 ms between the two.
  EXPECT_EQ(stage->frameTimeMs(), 80);
}

}  // namespace

namespace {

TEST(Events, LocalPointIsInTheCurrentTargetsCoordinates) {
  using namespace displaytest;
  auto stage = Stage::make(1280, 800);  // letterboxed at 1.6, 16 down
  auto panel = box("panel", 100, 50, 200, 100);
  auto button = box("button", 10, 10, 50, 20);
  panel->addChild(button);
  stage->application().addChild(panel);
  std::vector<Point> seen;
  auto a = button->on(EventType::Click, [&](Event& e) { seen.push_back(e.localPoint()); });
  auto b = panel->on(EventType::Click, [&](Event& e) { seen.push_back(e.localPoint()); });
  // The point is (184, 120) on the stage. Taking off the 16 and dividing by 1.6 gives (115, 65),
  // which is (15, 15) in panel and (5, 5) in button. The same click shows each listener a point
  // relative to its own node.
  click(*stage, (100 + 10 + 5) * 1.6, 16 + (50 + 10 + 5) * 1.6);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].x, 5, 1e-9);
  EXPECT_NEAR(seen[0].y, 5, 1e-9);
  EXPECT_NEAR(seen[1].x, 15, 1e-9);
  EXPECT_NEAR(seen[1].y, 15, 1e-9);
}

}  // namespace
