// Beams: tiles down a masked strip, the turn toward the target and the
// placing of the two end clips.
#include <gtest/gtest.h>

#include "battle/objects/QXShootLine.h"
#include "tests/battle/AnimationFixture.h"

namespace {

using runtime::display::Point;

// Line has a segment to tile and Flat has none. Of the two end clips only End carries a gravity
// point, so both ways of anchoring a clip are covered.
class ShootLineTest : public battletest::AnimationFixture {
 protected:
  ShootLineTest() {
    addClasses(battletest::classes({
        line("Line", 10, 4, 14),
        line("Flat", 10, 4, 4),
        battletest::clipClass("End", 2, 12, 8, R"(, { "name": "mc_gravityPoint", "kind": "point", "x": 6, "y": 0 })"),
        battletest::clipClass("Start", 2, 16, 10),
    }));
  }
  // Both points share x, so the segment is y2 - y1: 14 - 4 = 10 for Line and 4 - 4 = 0 for Flat.
  static std::string line(const std::string& name, int x, int y1, int y2) {
    return battletest::clipClass(name, 3, 20, 12,
                                 R"(, { "name": "mc_startPoint", "kind": "point", "x": )" + std::to_string(x) +
                                     R"(, "y": )" + std::to_string(y1) + R"( }, { "name": "mc_endPoint", "kind": "point", "x": )" +
                                     std::to_string(x) + R"(, "y": )" + std::to_string(y2) + " }");
  }
};

// The count is the length over the segment, rounded up: 101 / 10 gives 11. A segment of 0 gives no
// tiles at any length.
TEST_F(ShootLineTest, TilesFillTheLengthBySegment) {
  struct Case {
    const char* clip;
    std::int32_t length;
    std::size_t tiles;
  } cases[] = {{"Line", 100, 10}, {"Line", 101, 11}, {"Line", 0, 0}, {"Flat", 100, 0}};
  for (const auto& c : cases) {
    QXShootLine beam(cache().createByDefinition(c.clip), c.length);
    EXPECT_EQ(beam.tileCount(), c.tiles) << c.clip << " " << c.length;
    // The strip is shifted by minus the start point (10, 4), which puts that point on the beam's
    // own origin.
    EXPECT_EQ(beam.strip().x(), -10);
    EXPECT_EQ(beam.strip().y(), -4);
    EXPECT_EQ(beam.maskHeight(), 12) << "the clip's height until the first lineTo";
  }
}

TEST_F(ShootLineTest, LineToTurnsAndMasksToTheDistance) {
  QXShootLine beam(cache().createByDefinition("Line"), 120);
  beam.lineTo({0, 0}, {100, 0});
  // The clip points down when unturned, so the angle is the target's direction plus 270: right is
  // 0 + 270, down is 90 + 270 = 360.
  EXPECT_EQ(beam.angle(), 270);
  EXPECT_EQ(beam.maskHeight(), 100);
  beam.lineTo({0, 0}, {0, 100});
  EXPECT_EQ(beam.angle(), 360) << "one full turn: straight down";
  EXPECT_EQ(beam.rotation(), 0);
  beam.lineTo({50, 60}, {50, 60});
  EXPECT_EQ((Point{beam.x(), beam.y()}), (Point{50, 60}));
  EXPECT_EQ(beam.angle(), 360) << "no distance: only moved";
  EXPECT_EQ(beam.maskHeight(), 100);
}

TEST_F(ShootLineTest, EndClipsStandAtTheirEndsAndStepTwiceAsFast) {
  QXShootLine beam(cache().createByDefinition("Line"), 60);
  auto end = std::make_shared<BaseAnimation>(cache().createByDefinition("End"));
  beam.setShootLineEndAnimation(end);
  beam.lineTo({0, 0}, {0, 50});
  // The end clip stands at the beam's origin and the start clip at the far end, 50 down. Each is
  // moved back by its anchor, here the gravity point (6, 0).
  EXPECT_EQ((Point{end->x(), end->y()}), (Point{10 - 6, 0}));
  auto start = std::make_shared<BaseAnimation>(cache().createByDefinition("Start"));
  beam.setShootLineStartAnimation(start);
  beam.lineTo({0, 0}, {0, 50});
  // The fallback anchor is half the width of 16 across, but the full height of 10 down.
  EXPECT_EQ((Point{start->x(), start->y()}), (Point{10 - 8, 50 - 10})) << "no gravity point: the clip's middle";
  beam.update(1);
  EXPECT_EQ(end->getFrame(AbstractAnimation::DEFAULT_NAME), 0) << "two frames of a two-frame clip: back to its start";
}

}  // namespace
