/*
 * Builds a fixed 800 by 480 scene in code, steps it through a number of frames and writes the
 * result to a PNG. The helpers make the parts that need preparation: a clip whose two instances
 * come from shape factories, and a bitmap filled pixel by pixel. renderDemoScreenshot puts these
 * on a stage with a background, a glowing shape and a text box, runs the frames, and only then
 * draws the stage once to a canvas. Time is counted from the frame number, so no clock or window
 * is involved.
 */
#include "app/qxgame/DemoStage.h"

#include <memory>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextEngine.h"

namespace app {

namespace {

using namespace runtime::display;

class ShapeFactory final : public NodeFactory {
 public:
  ShapeFactory(std::uint32_t colour, double w, double h) : colour_(colour), w_(w), h_(h) {}
  std::shared_ptr<Node> create() const override {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(colour_);
    s->graphics().drawRoundRect(0, 0, w_, h_, 16);
    return s;
  }

 private:
  std::uint32_t colour_;
  double w_, h_;
};

// A clip of four frames: a square that moves right and a bar that grows.
std::shared_ptr<Clip> demoClip() {
  // The placements below refer to these entries by position from 0, not by the ids 1 and 2, so
  // reordering the list changes which shape moves.
  std::vector<InstanceDef> instances = {{1, "square", std::make_shared<ShapeFactory>(0xF0A030, 60, 60)},
                                        {2, "bar", std::make_shared<ShapeFactory>(0x3070E0, 20, 120)}};
  std::vector<std::vector<Placement>> frames;
  for (int f = 0; f < 4; ++f) {
    Placement square{0, 30.0 * f, 0};
    // The last value scales the 120-high bar: 0.25 gives 30 at f = 0, and 1.0 gives the full 120
    // at f = 3.
    Placement bar{1, 140, 0, 1, 0.25 * (f + 1)};
    frames.push_back({square, bar});
  }
  return std::make_shared<Clip>(std::make_shared<ClipDef>(std::move(instances), std::move(frames)));
}

// A picture of a red to yellow gradient with a transparent hole.
PixmapHandle demoPicture() {
  auto p = runtime::render::createPixmap(120, 90);
  std::vector<std::uint32_t> px = p->pixels();
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 120; ++x) {
      const int dx = x - 60, dy = y - 45;
      const bool hole = dx * dx + dy * dy < 20 * 20;
      // Green is x * 2, at most 238 for x = 119, so the shift by 8 never spills into the red byte.
      // A wider picture needs another factor.
      px[static_cast<std::size_t>(y * 120 + x)] =
          hole ? 0 : runtime::render::premultiply(0xFF000000u | 0xFF0000u | static_cast<std::uint32_t>(x * 2) << 8);
    }
  }
  p->setPixels(std::move(px));
  return p;
}

}  // namespace

bool renderDemoScreenshot(const std::string& file, int frames) {
  auto stage = Stage::make(800, 480);
  Group& app = stage->application();

  auto background = std::make_shared<Shape>();
  background->graphics().beginFill(0x20302A);
  background->graphics().drawRect(0, 0, 800, 480);
  app.addChild(background);

  auto clip = demoClip();
  clip->setPosition(40, 40);
  app.addChild(clip);

  auto picture = std::make_shared<BitmapView>(demoPicture(), true);
  picture->setPosition(300, 40);
  app.addChild(picture);

  auto glowing = std::make_shared<Shape>();
  glowing->graphics().beginFill(0x40C060);
  glowing->graphics().drawRoundRect(0, 0, 140, 90, 30);
  glowing->setPosition(520, 40);
  GlowFilter glow;
  glow.color = 0xFFFF40;
  glow.blurX = glow.blurY = 16;
  glow.strength = 2;
  glow.quality = 2;
  glowing->setFilters({glow});
  app.addChild(glowing);

  auto text = std::make_shared<TextBox>();
  text->setMeasurer(&runtime::render::TextEngine::shared());
  text->setPosition(40, 240);
  text->setWidth(720);
  text->setHeight(200);
  text->setWordWrap(true);
  text->setMultiline(true);
  text->setFormat(24, 0xFFFFFF, false);
  text->setHtmlText(
      "<p align='center'><font color='#ffb424' size='32'><b>欢迎来到王国</b></font></p>"
      "<p align='center'>守护公主，<font color=\"#4c8a23\">召唤勇士</font>，击败怪物！<br>"
      "<font color=#983dcc>第 1 章</font> &amp; 宝箱 &lt;100&gt;</p>");
  app.addChild(text);

  for (int f = 1; f <= frames; ++f) {
    // Clip frames count from 1 and wrap round: with four frames, f = 4 shows frame 4 and f = 5
    // shows (4 % 4) + 1 = 1.
    clip->gotoAndStop((f - 1) % clip->totalFrames() + 1);
    stage->enterFrame(static_cast<std::int64_t>(f) * 40);
  }
  runtime::render::Canvas canvas(stage->stageWidth(), stage->stageHeight());
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  return canvas.writePng(file);
}

}  // namespace app
