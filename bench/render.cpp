// Rendering a full stage headless: 800 x 480, 200 picture views and 20 text
// boxes. Frames per second are reported as items per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextEngine.h"

namespace {

using namespace runtime::display;

// Builds the same scene on every call, with positions computed from the index rather than drawn at
// random, so runs stay comparable. The 200 views share two pixmaps, even indices taking the 48 x
// 48 one and odd the 64 x 32.
std::shared_ptr<Stage> makeStage() {
  auto stage = Stage::make(800, 480);
  auto picture = runtime::render::createPixmap(48, 48, 0xC0FF8020);
  auto other = runtime::render::createPixmap(64, 32, 0xFF2080FF);
  for (int i = 0; i < 200; ++i) {
    auto view = std::make_shared<BitmapView>(i % 2 == 0 ? picture : other, i % 3 == 0);
    view->setPosition((i * 37) % 760, (i * 53) % 440);
    // Every fifth view, 40 in all, is enlarged, so scaled and unscaled drawing are both in the
    // mix.
    if (i % 5 == 0) view->setScale(1.5);
    stage->application().addChild(view);
  }
  for (int i = 0; i < 20; ++i) {
    auto text = std::make_shared<TextBox>();
    text->setMeasurer(&runtime::render::TextEngine::shared());
    // Four columns by five rows: box 19 lands at x = 20 + 3 * 190 = 590, y = 20 + 4 * 90 = 380,
    // and its 180 x 60 area ends at 770 x 440, inside the stage.
    text->setPosition(20 + (i % 4) * 190, 20 + (i / 4) * 90);
    text->setWidth(180);
    text->setHeight(60);
    text->setFormat(16, 0xFFFFFF, false);
    // Even boxes take plain text and odd ones markup, so both text paths are rendered.
    if (i % 2 == 0) text->setText("勇士 " + std::to_string(i) + " 等级 12");
    else text->setHtmlText("<font color='#ffb424'>金币</font> <b>" + std::to_string(i * 100) + "</b>");
    stage->application().addChild(text);
  }
  return stage;
}

void BM_RenderStage(benchmark::State& state) {
  auto stage = makeStage();
  // Canvas and stage are made once and reused, so neither allocation nor scene building is timed.
  runtime::render::Canvas canvas(800, 480);
  const runtime::render::Renderer renderer;
  const auto quality = static_cast<runtime::render::Quality>(state.range(0));
  for (auto _ : state) {
    renderer.renderStage(*stage, canvas, quality);
    benchmark::DoNotOptimize(canvas.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("frames");
}
BENCHMARK(BM_RenderStage)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MeasureText(benchmark::State& state) {
  const TextFormat format{"WenQuanYi Zen Hei", 16, 0, false};
  auto& engine = runtime::render::TextEngine::shared();
  // Text, format and width are the same each time, so anything the engine keeps between calls
  // would show in this figure.
  for (auto _ : state) benchmark::DoNotOptimize(engine.measure("守护公主，召唤勇士，击败怪物！", format, 200));
}
BENCHMARK(BM_MeasureText);

}  // namespace
BENCHMARK_MAIN();
