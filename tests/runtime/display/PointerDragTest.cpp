/*
 * Exercises PointerDrag on a Stage fed with synthetic pointer moves. The parameterised test checks
 * where a dragged node lands with and without bounds, and the last test takes one PointerDrag
 * through the ways a drag ends. The pointer is moved before start in both, because start takes no
 * position and works from where the stage last saw the pointer.
 */
#include <gtest/gtest.h>

#include "runtime/display/PointerDrag.h"
#include "tests/runtime/display/DisplayFixtures.h"
#include "tests/support/CaseName.h"

namespace {

using namespace displaytest;

struct DragCase {
  const char* what;
  bool bounded;
  double toX, toY;
  double nodeX, nodeY;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class PointerDragCases : public ::testing::TestWithParam<DragCase> {};

// The node sits at (100, 50) inside a parent at (10, 10); the pointer grabs it at (150, 80).
TEST_P(PointerDragCases, TheGrabbedPointStaysUnderThePointerWithinTheBounds) {
  const auto& c = GetParam();
  auto stage = Stage::make();
  auto parent = group("parent", 10, 10);
  auto node = box("node", 100, 50, 40, 40);
  parent->addChild(node);
  stage->application().addChild(parent);
  stage->pointerMove(150, 80);
  PointerDrag drag;
  // Bounds limit the node's own x and y in its parent's space, not its far edge: the node may
  // reach x = 200 although it is 40 wide.
  if (c.bounded)
    drag.start(node, Rect{0, 0, 200, 100});
  else
    drag.start(node);
  EXPECT_TRUE(drag.dragging(node.get()));
  // The grab at (150, 80) is (140, 70) in the parent, so it lies (40, 20) into the node. Moving to
  // (400, 300) gives (390, 290) less that offset: (350, 270).
  stage->pointerMove(c.toX, c.toY);
  EXPECT_DOUBLE_EQ(node->x(), c.nodeX) << c.what;
  EXPECT_DOUBLE_EQ(node->y(), c.nodeY) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Moves, PointerDragCases,
                         ::testing::Values(DragCase{"free", false, 400, 300, 350, 270},
                                           DragCase{"free, left of the start", false, 50, 20, 0, -10},
                                           DragCase{"inside the bounds", true, 200, 100, 150, 70},
                                           DragCase{"past the right and bottom", true, 700, 470, 200, 100},
                                           DragCase{"past the left and top", true, 10, 5, 0, 0}),
                         testsupport::CaseName());

TEST(PointerDrag, StopsOnStopOnARestartAndWhenTheNodeLeavesTheStage) {
  auto stage = Stage::make();
  auto a = box("a", 0, 0, 10, 10);
  auto b = box("b", 100, 100, 10, 10);
  stage->application().addChild(a);
  stage->application().addChild(b);
  stage->pointerMove(5, 5);
  PointerDrag drag;
  drag.start(a);
  stage->pointerMove(15, 5);
  EXPECT_DOUBLE_EQ(a->x(), 10);
  drag.stop();
  stage->pointerMove(50, 5);
  EXPECT_DOUBLE_EQ(a->x(), 10);
  EXPECT_FALSE(drag.dragging());

  drag.start(a);
  drag.start(b);  // drops a
  // The grab of b was taken with the pointer at x = 50, so ten pixels of movement take it from 100
  // to 110.
  stage->pointerMove(60, 5);
  EXPECT_DOUBLE_EQ(a->x(), 10);
  EXPECT_DOUBLE_EQ(b->x(), 110);

  stage->application().removeChild(*b);
  EXPECT_FALSE(drag.dragging());
  stage->pointerMove(90, 5);
  EXPECT_DOUBLE_EQ(b->x(), 110);

  // Never added to a stage, so start must leave the drag idle.
  auto offStage = box("off", 0, 0, 10, 10);
  drag.start(offStage);
  EXPECT_FALSE(drag.dragging());
}

}  // namespace
