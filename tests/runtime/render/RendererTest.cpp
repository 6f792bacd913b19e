#include <gtest/gtest.h>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Group.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "runtime/render/FilterPass.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"

namespace {

using namespace runtime::render;
using namespace runtime::display;

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t colour) {
  auto s = std::make_shared<Shape>();
  s->setPosition(x, y);
  s->graphics().beginFill(colour);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

int alpha(const Canvas& c, int x, int y) { return static_cast<int>(c.pixel(x, y) >> 24); }

TEST(Renderer, DrawingAtOneOverOnePointFiveFillsA66By40Picture) {
  // The bitmap cache's middle quality: a 100 x 60 clip held at 1/1.5.
  auto clip = std::make_shared<Group>();
  clip->setPosition(300, 300);  // its own transform is left out
  clip->addChild(rect(0, 0, 100, 60, 0x00FF00));
  const double s = 1.5;
  auto picture = createPixmap(runtime::cutInt32(clip->width() / s), runtime::cutInt32(clip->height() / s));
  ASSERT_EQ(picture->width(), 66);
  ASSERT_EQ(picture->height(), 40);
  Renderer().draw(*clip, *picture, Matrix{1 / s, 0, 0, 1 / s, 0, 0}, Quality::Low);
  EXPECT_EQ(opaqueBounds(*picture), (PixelRect{0, 0, 66, 40}));
  // Low quality draws no partial pixels.
  for (std::uint32_t px : picture->pixels()) ASSERT_TRUE((px >> 24) == 0 || (px >> 24) == 255);
  EXPECT_EQ((rgbaAt(*picture, 65, 39)), (Rgba{0, 255, 0, 255}));
}

TEST(Renderer, QualityDecidesAntiAliasing) {
  auto shape = rect(0.5, 0.5, 5, 5, 0xFFFFFF);
  for (Quality q : {Quality::Low, Quality::High}) {
    Canvas c(8, 8);
    Renderer().draw(*shape, c, Matrix::translation(0.5, 0.5), q);
    const int edge = alpha(c, 0, 3);
    if (q == Quality::Low) EXPECT_TRUE(edge == 0 || edge == 255);
    else EXPECT_TRUE(edge > 0 && edge < 255) << edge;
  }
}

// Whether some pixel's green is neither none nor full: a sign of smoothing.
bool hasPartialGreen(const Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const int g = static_cast<int>((c.pixel(x, y) >> 8) & 0xFF);
      if (g > 0 && g < 255) return true;
    }
  return false;
}

TEST(Renderer, ALowStageStillSmoothsPicturesThatAskAndItsText) {
  struct Case {
    StageQuality stage;
    bool smoothEdges, smoothPictures, smoothText;
  };
  const Case cases[] = {
      {StageQuality::Low, false, true, true},
      {StageQuality::High, true, true, true},
      {StageQuality::Best, true, true, true},
  };
  // Two pixels, black and green, shown four times as large.
  auto picture = createPixmap(2, 1);
  picture->setPixels({0xFF000000, 0xFF00FF00});
  for (const Case& c : cases) {
    const Quality q = presentQuality(c.stage);
    Canvas edge(8, 8);
    Renderer().draw(*rect(0.5, 0.5, 5, 5, 0x00FF00), edge, Matrix::translation(0.5, 0.5), q);
    EXPECT_EQ(hasPartialGreen(edge), c.smoothEdges) << static_cast<int>(c.stage);
    for (const bool asks : {false, true}) {
      Canvas scaled(8, 4);
      BitmapView view(picture, asks);
      Renderer().draw(view, scaled, Matrix{4, 0, 0, 4, 0, 0}, q);
      EXPECT_EQ(hasPartialGreen(scaled), asks && c.smoothPictures) << static_cast<int>(c.stage) << " " << asks;
    }
    Canvas text(40, 30);
    TextBox box;
    box.setWidth(40);
    box.setHeight(30);
    box.setFormat(14, 0x00FF00, false);
    box.setText("中文");
    Renderer().draw(box, text, {}, q);
    EXPECT_EQ(hasPartialGreen(text), c.smoothText) << static_cast<int>(c.stage);
  }
  EXPECT_EQ(presentQuality(StageQuality::Medium), Quality::Medium);
}

TEST(Renderer, TreeTransformsClipsAlphaAndVisibility) {
  auto root = std::make_shared<Group>();
  auto inner = std::make_shared<Group>();
  inner->setPosition(10, 0);
  inner->setScale(2);
  inner->addChild(rect(0, 0, 5, 5, 0xFF0000));  // lands on 10..20
  root->addChild(inner);
  auto hidden = rect(0, 20, 5, 5, 0x0000FF);
  hidden->setVisible(false);
  root->addChild(hidden);
  auto faint = rect(0, 30, 5, 5, 0x0000FF);
  faint->setAlpha(0.5);
  root->addChild(faint);
  auto clipped = rect(30, 0, 10, 10, 0x00FF00);
  clipped->setClipRect(Rect{0, 0, 4, 10});
  root->addChild(clipped);

  Canvas c(50, 50);
  Renderer().draw(*root, c, {}, Quality::Low);
  EXPECT_EQ(alpha(c, 9, 2), 0);
  EXPECT_EQ(alpha(c, 10, 2), 255);
  EXPECT_EQ(alpha(c, 19, 9), 255);
  EXPECT_EQ(alpha(c, 20, 2), 0);
  EXPECT_EQ(alpha(c, 2, 22), 0);
  EXPECT_NEAR(alpha(c, 2, 32), 128, 1);
  EXPECT_EQ(alpha(c, 33, 5), 255);
  EXPECT_EQ(alpha(c, 34, 5), 0);
}

TEST(Renderer, AMaskShowsOnlyWhatLiesOnItsShapes) {
  auto root = std::make_shared<Group>();
  auto content = rect(0, 0, 20, 20, 0xFF0000);
  auto mask = rect(5, 5, 5, 5, 0xFFFFFF);
  root->addChild(content);
  root->addChild(mask);  // visible, yet as a mask it is not drawn itself
  content->setMask(mask);
  Canvas c(20, 20);
  Renderer().draw(*root, c, {}, Quality::Low);
  EXPECT_EQ(alpha(c, 2, 2), 0);
  EXPECT_EQ(alpha(c, 7, 7), 255);
  EXPECT_EQ((unpremultiply(c.pixel(7, 7))), (Rgba{255, 0, 0, 255}));
}

TEST(Filters, ColourMatricesAsTheGreyLooksUseThem) {
  const ColorMatrixFilter deepGrey{{0.5, 0.5, 0.082, 0, 0, 0.5, 0.5, 0.082, 0, 0, 0.5, 0.5, 0.082, 0, 0, 0, 0, 0, 1, 0}};
  const ColorMatrixFilter lightGrey{
      {0.25, 0.25, 0.25, 0, 0, 0.25, 0.25, 0.25, 0, 0, 0.25, 0.25, 0.25, 0, 0, 0, 0, 0, 1, 0}};
  struct Case {
    ColorMatrixFilter filter;
    std::uint32_t in;
    Rgba out;
  };
  const Case cases[] = {
      {deepGrey, 0xFFC80000, {100, 100, 100, 255}},  // (200,0,0)
      {deepGrey, 0xFFFFFFFF, {255, 255, 255, 255}},  // clamped
      {lightGrey, 0xFFC8C8C8, {150, 150, 150, 255}},
      {deepGrey, 0x80C80000, {100, 100, 100, 128}},  // works on straight colour, alpha kept
  };
  for (const Case& c : cases) {
    auto shape = rect(0, 0, 2, 2, c.in & 0xFFFFFF);
    shape->graphics().clear();
    shape->graphics().beginFill(c.in & 0xFFFFFF, (c.in >> 24) / 255.0);
    shape->graphics().drawRect(0, 0, 2, 2);
    shape->setFilters({c.filter});
    auto target = createPixmap(2, 2);
    Renderer().draw(*shape, *target, {}, Quality::Low);
    const Rgba got = rgbaAt(*target, 1, 1);
    EXPECT_NEAR(got.r, c.out.r, 1);
    EXPECT_NEAR(got.g, c.out.g, 1);
    EXPECT_NEAR(got.b, c.out.b, 1);
    EXPECT_EQ(got.a, c.out.a);
  }
}

TEST(Filters, OuterGlowShowsAroundTheShapeInnerGlowOnlyInside) {
  auto root = std::make_shared<Group>();
  auto shape = rect(20, 20, 20, 20, 0x0000FF);
  root->addChild(shape);
  GlowFilter outer;
  outer.color = 0xFF0000;
  outer.blurX = outer.blurY = 8;
  outer.strength = 2;
  shape->setFilters({outer});
  Canvas c(60, 60);
  Renderer().draw(*root, c, {}, Quality::Low);
  const Rgba near = unpremultiply(c.pixel(18, 30));
  EXPECT_GT(near.a, 0) << "glow just outside the left edge";
  EXPECT_GT(near.r, 200);
  EXPECT_EQ(alpha(c, 5, 30), 0) << "nothing far away";
  EXPECT_EQ((unpremultiply(c.pixel(30, 30))), (Rgba{0, 0, 255, 255})) << "the shape itself on top";

  GlowFilter inner = outer;
  inner.inner = true;
  shape->setFilters({inner});
  Canvas d(60, 60);
  Renderer().draw(*root, d, {}, Quality::Low);
  EXPECT_EQ(alpha(d, 18, 30), 0);
  const Rgba edge = unpremultiply(d.pixel(20, 30));
  EXPECT_GT(edge.r, 100) << "red towards the inside of the edge";
  EXPECT_EQ((unpremultiply(d.pixel(30, 30))).b, 255) << "the middle keeps its blue";
}

TEST(Filters, BlurSpreadsAndKeepsPremultipliedPixels) {
  std::vector<std::uint32_t> px(9 * 9, 0);
  px[4 * 9 + 4] = 0xFFFFFFFF;
  applyBlur(BlurFilter{4, 4, 1}, px.data(), 9, 9);
  EXPECT_GT(px[4 * 9 + 2] >> 24, 0u);
  EXPECT_LT(px[4 * 9 + 4] >> 24, 255u);
  for (std::uint32_t p : px) ASSERT_LE((p >> 16) & 0xFF, p >> 24);
}

TEST(Renderer, StageRendersLetterboxedOnBlack) {
  auto stage = Stage::make(1000, 480);  // bars of 100 on each side
  stage->application().addChild(rect(0, 0, 800, 480, 0xFFFFFF));
  Canvas c(1000, 480);
  Renderer().renderStage(*stage, c, Quality::Low);
  EXPECT_EQ(c.pixel(50, 240), 0xFF000000u);
  EXPECT_EQ(c.pixel(500, 240), 0xFFFFFFFFu);
  EXPECT_EQ(c.pixel(950, 240), 0xFF000000u);
}

}  // namespace
