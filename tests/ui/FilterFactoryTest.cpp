/*
 * Checks the colour matrices from QXFilterFactory in three ways: single pixels run through
 * applyColorMatrix, matrix entries read directly, and a filtered shape drawn by the renderer. The
 * pixel cases go through one helper that packs a plain RGBA colour into a premultiplied ARGB word,
 * applies the filter and converts the result back. The tests share no state and build their
 * filters anew.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/FilterPass.h"
#include "runtime/render/Renderer.h"
#include "ui/QXFilterFactory.h"

namespace {

using Filter = QXFilterFactory::Filter;
using Rgba = std::array<int, 4>;

// One opaque or half-covered pixel through the renderer's colour-matrix pass.
Rgba through(const Filter& f, Rgba in) {
  const std::uint32_t a = static_cast<std::uint32_t>(in[3]);
  // Multiplies a colour by alpha and rounds: 200 at alpha 128 is stored as (25600 + 127) / 255 =
  // 100. At alpha 255 the value passes unchanged.
  auto pre = [&](int c) { return static_cast<std::uint32_t>((c * static_cast<int>(a) + 127) / 255); };
  std::uint32_t px = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
  runtime::render::applyColorMatrix(f, &px, 1, 1);
  const int outA = static_cast<int>(px >> 24);
  auto un = [&](int shift) {
    // Undoes the multiplication with the alpha that came out of the pass, not the one that went
    // in. The stored 100 at alpha 128 reads back as 199, so a half-covered pixel can lose a step.
    // Alpha 0 leaves no colour to recover and would divide by zero.
    const int c = static_cast<int>((px >> shift) & 0xFF);
    return outA == 0 ? 0 : (c * 255 + outA / 2) / outA;
  };
  return {un(16), un(8), un(0), outA};
}

// Both in and out hold straight, not premultiplied, values in the order red, green, blue, alpha.
struct FilterCase {
  const char* what;
  Filter filter;
  Rgba in;
  Rgba out;
};

TEST(FilterFactory, ColoursThroughEachLook) {
  // The first row isolates the red weight: 200 * 0.5 = 100, the same in the three colour channels.
  // The rows with a neutral argument must hand back the colour they were given.
  const FilterCase cases[] = {
      {"deep grey: red", QXFilterFactory::DeepGray(), {200, 0, 0, 255}, {100, 100, 100, 255}},
      {"deep grey: white clamps", QXFilterFactory::DeepGray(), {255, 255, 255, 255}, {255, 255, 255, 255}},
      {"light grey", QXFilterFactory::LightGray(), {200, 200, 200, 255}, {150, 150, 150, 255}},
      {"hue 0", QXFilterFactory::createHueFilter(0), {12, 150, 230, 255}, {12, 150, 230, 255}},
      {"saturation 1", QXFilterFactory::createSaturationFilter(1), {12, 150, 230, 255}, {12, 150, 230, 255}},
      {"contrast 1", QXFilterFactory::createContrastFilter(1), {12, 150, 230, 255}, {12, 150, 230, 255}},
      {"brightness 0", QXFilterFactory::createBrightnessFilter(0), {12, 150, 230, 255}, {12, 150, 230, 255}},
      {"inversion keeps alpha", QXFilterFactory::createInversionFilter(), {10, 20, 30, 255}, {245, 235, 225, 255}},
      {"saturation 0: weights", QXFilterFactory::createSaturationFilter(0), {100, 100, 100, 255}, {100, 100, 100, 255}},
      {"contrast keeps 128", QXFilterFactory::createContrastFilter(2), {128, 128, 128, 255}, {128, 128, 128, 255}},
      {"brightness +40", QXFilterFactory::createBrightnessFilter(40), {10, 20, 250, 255}, {50, 60, 255, 255}},
      {"threshold: above", QXFilterFactory::createThresholdFilter(100), {120, 120, 120, 255}, {255, 255, 255, 255}},
      {"threshold: below", QXFilterFactory::createThresholdFilter(100), {80, 80, 80, 255}, {0, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    const Rgba got = through(c.filter, c.in);
    // The tolerance of 1 absorbs the rounding in the pass and in the way there and back.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.out[k], 1) << c.what << " channel " << k;
  }
}

TEST(FilterFactory, MatrixRowsAsGiven) {
  const Filter deep = QXFilterFactory::DeepGray();
  const Filter threshold = QXFilterFactory::createThresholdFilter(2);
  // A row has five entries, four factors and then an offset. The threshold factors add up to 256,
  // so with the offset -512 a grey of 2 gives 0 while a grey of 3 gives 256, clamped to 255: one
  // step apart, black and white.
  for (int row = 0; row < 3; ++row) {
    EXPECT_DOUBLE_EQ(deep.matrix[row * 5 + 0], 0.5);
    EXPECT_DOUBLE_EQ(deep.matrix[row * 5 + 2], 0.082);
    EXPECT_DOUBLE_EQ(threshold.matrix[row * 5 + 0], 79.0016);
    EXPECT_DOUBLE_EQ(threshold.matrix[row * 5 + 1], 156.0064);
    EXPECT_DOUBLE_EQ(threshold.matrix[row * 5 + 2], 20.992);
    EXPECT_DOUBLE_EQ(threshold.matrix[row * 5 + 4], -512);
  }
  const Filter hue = QXFilterFactory::createHueFilter(90);  // C = 0, S = 1
  EXPECT_NEAR(hue.matrix[0], 0.0, 1e-12);
  EXPECT_NEAR(hue.matrix[1], 0.0, 1e-12);
  EXPECT_NEAR(hue.matrix[2], 1.0, 1e-12);
  EXPECT_NEAR(hue.matrix[10], -0.574, 1e-12);
  // Entry 18 is alpha's factor on itself. Entries 3, 8 and 13 would let alpha into the colours,
  // and 15 to 17 would let the colours into alpha.
  for (const Filter* f : {&deep, &threshold, &hue}) {
    EXPECT_EQ(f->matrix[18], 1);
    EXPECT_EQ(f->matrix[3] + f->matrix[8] + f->matrix[13] + f->matrix[15] + f->matrix[16] + f->matrix[17], 0);
  }
}

// The deep grey on a red picture on the stage, drawn by the renderer; an
// empty filter list takes the grey away again.
TEST(FilterFactory, DeepGreyOnTheStage) {
  auto stage = runtime::display::Stage::make();
  auto picture = std::make_shared<runtime::display::Group>();
  picture->graphics().beginFill(0xC80000, 1);
  picture->graphics().drawRect(0, 0, 40, 40);
  picture->graphics().endFill();
  picture->setPosition(100, 100);
  stage->application().addChild(picture);
  picture->setFilters({QXFilterFactory::DeepGray()});
  runtime::render::Canvas canvas(800, 480);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  // The square covers 100 to 140 both ways, so this pixel is well inside it, away from the edges.
  const std::uint32_t grey = canvas.pixel(120, 120);
  EXPECT_NEAR(static_cast<int>((grey >> 16) & 0xFF), 100, 1);
  EXPECT_NEAR(static_cast<int>((grey >> 8) & 0xFF), 100, 1);
  EXPECT_NEAR(static_cast<int>(grey & 0xFF), 100, 1);
  picture->setFilters({});
  // Draws over the same canvas, so the grey from the first pass has to be replaced as well.
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  EXPECT_EQ(canvas.pixel(120, 120) & 0xFFFFFF, 0xC80000u);
}

}  // namespace
