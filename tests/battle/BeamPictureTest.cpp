// The shipped beam warrior's line drawn headless: its clip tiled down the
// line, cut by the mask at the target however far the tiles reach.
#include <gtest/gtest.h>

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXShootLine.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/MapFixture.h"

namespace {

class BeamPicture : public battletest::BattleFixture {
 protected:
  BeamPicture() {
    addClasses(battletest::readSourceFile("content/bundles/tower_10002.json"));
    cache().setRasterising(true);
  }
  std::shared_ptr<runtime::display::Stage> stage = runtime::display::Stage::make();
};

// Pixels of the box near the colour (each channel within 40).
int near(const runtime::render::Canvas& canvas, int x0, int y0, int w, int h, std::uint32_t rgb) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint32_t p = canvas.pixel(x, y);
      bool close = true;
      for (int shift : {16, 8, 0})
        close = close && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) <= 40;
      n += close ? 1 : 0;
    }
  return n;
}

TEST_F(BeamPicture, TheShippedBeamIsDrawnFromTheShooterToTheTargetOnly) {
  auto clip = BattleClips::one("tower_10002_line_bullet_art");
  ASSERT_TRUE(clip) << "the beam warrior's line clip is missing from its bundle";
  auto line = std::make_shared<QXShootLine>(clip, 165);  // tiles for the range, beyond the target
  stage->application().addChild(line);
  line->lineTo({100, 100}, {200, 150});
  line->update(1);
  runtime::render::Canvas canvas(400, 300);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  // Its blue edges and white core along the line, at both ends and the middle.
  for (const auto& [x, y] : {std::pair{110, 105}, std::pair{150, 125}, std::pair{190, 145}}) {
    EXPECT_GT(near(canvas, x - 6, y - 6, 12, 12, 0x9fe6ff), 4) << x << "," << y;
    EXPECT_GT(near(canvas, x - 6, y - 6, 12, 12, 0xffffff), 2) << x << "," << y;
  }
  // The tiles run on to the range; the mask ends the line at the target.
  EXPECT_EQ(near(canvas, 210, 152, 40, 20, 0x9fe6ff), 0);
  EXPECT_EQ(near(canvas, 60, 70, 30, 20, 0x9fe6ff), 0) << "nothing behind the shooter";
}

}  // namespace
