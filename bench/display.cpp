// Hot paths of the display: sending pointer events through a skin-like tree,
// finding the target under the pointer, the frame broadcast and frame changes.
#include <benchmark/benchmark.h>

#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace {

using namespace runtime::display;

// The rectangle is drawn from the group's own origin and the group is then placed by its position,
// so a hit at (x, y) in the parent is local (0, 0).
std::shared_ptr<Group> boxAt(double x, double y, double w, double h) {
  auto g = std::make_shared<Group>();
  g->setPosition(x, y);
  g->graphics().beginFill(0x224466);
  g->graphics().drawRect(0, 0, w, h);
  return g;
}

// A screen of 40 x 25 item clips, each with three shapes, ten levels below the stage.
struct Scene {
  // Members are destroyed in reverse order, so the subscriptions go before the stage they were
  // made on.
  std::shared_ptr<Stage> stage = Stage::make(1280, 800);
  std::vector<runtime::Subscription> subs;
  int clicks = 0;
  Scene() {
    std::shared_ptr<Group> parent = boxAt(0, 0, 800, 480);
    stage->application().addChild(parent);
    for (int depth = 0; depth < 8; ++depth) {
      auto next = std::make_shared<Group>();
      parent->addChild(next);
      // The listener captures this scene's address to reach the counter, so a Scene must stay
      // where it was built and not be copied or moved.
      subs.push_back(next->on(EventType::Click, [this](Event&) { ++clicks; }));
      parent = next;
    }
    for (int row = 0; row < 25; ++row) {
      for (int col = 0; col < 40; ++col) {
        // Cells are 20 x 19 and items 18 x 17, which leaves gaps of 2 between neighbours. The grid
        // spans 800 x 475 and so fits the 800 x 480 box behind it.
        auto item = boxAt(col * 20, row * 19, 18, 17);
        for (int k = 0; k < 3; ++k) {
          auto s = std::make_shared<Shape>();
          s->graphics().beginFill(0xFFFFFF);
          s->graphics().drawRect(k * 5, 2, 4, 4);
          item->addChild(s);
        }
        parent->addChild(item);
      }
    }
  }
};

void BM_HitTest(benchmark::State& state) {
  Scene scene;
  double x = 0;
  for (auto _ : state) {
    // The pointer sweeps right in steps of 7.3 and restarts at 0, staying below 1280. Height 400
    // falls in row 21, which starts at 399, one pixel above that row's small shapes. The sweep
    // thus meets item boxes, gaps between them and, past x = 800, the stage with no items.
    x = x >= 1270 ? 0 : x + 7.3;
    benchmark::DoNotOptimize(&scene.stage->targetAt({x, 400}));
  }
}
BENCHMARK(BM_HitTest);

void BM_ClickThroughTree(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // The point lies in column 35 (700 / 20) and row 15 (which starts at 285), at local (0, 15):
    // inside the item's box but below its small shapes. Press and release share the point, so both
    // concern the same item.
    scene.stage->pointerDown(700, 300);
    scene.stage->pointerUp(700, 300);
  }
  benchmark::DoNotOptimize(scene.clicks);
}
BENCHMARK(BM_ClickThroughTree);

void BM_EnterFrame(benchmark::State& state) {
  Scene scene;
  std::int64_t now = 0;
  for (auto _ : state) scene.stage->enterFrame(now += 40);
}
BENCHMARK(BM_EnterFrame);

void BM_ClipFrameChanges(benchmark::State& state) {
  const auto bundle = runtime::assets::buildBundle(R"({"classes": [
    {"name": "Tower", "frames": 30, "children": [
      {"name": "mc_gravityPoint", "kind": "point"}, {"name": "mc_headPoint", "kind": "point"},
      {"name": "mc_fire", "kind": "clip", "frames": [10, 20]}, {"name": "txt_lv", "kind": "text"}]}]})");
  // The description is zipped and read back before use, so the clip is made from a bundle that has
  // gone through the real reader.
  auto read = runtime::assets::readBundle(runtime::assets::bundleToZip(bundle));
  runtime::assets::ClassSpace space;
  space.add(*read.bundle);
  auto clip = std::dynamic_pointer_cast<Clip>(space.instantiate("Tower"));
  int frame = 1;
  for (auto _ : state) {
    // Frames count from 1: 1 becomes 2, and 30 wraps to 1 because 30 % 30 + 1 = 1. Every round
    // therefore asks for a frame other than the current one.
    frame = frame % 30 + 1;
    clip->gotoAndStop(frame);
  }
}
BENCHMARK(BM_ClipFrameChanges);

void BM_ReadBundle(benchmark::State& state) {
  const auto zip = runtime::assets::bundleToZip(runtime::assets::buildBundle(R"({"classes": [
    {"name": "Panel", "frames": 4, "labels": {"frame_up": 1}, "children": [
      {"name": "btn_close", "kind": "button"}, {"name": "txt_title", "kind": "text"},
      {"name": "mc_list", "kind": "clip"}]},
    {"name": "itemImages_1", "kind": "picture", "size": [64, 64]}]})"));
  // Building and zipping happen once above, so only the reading is timed.
  for (auto _ : state) benchmark::DoNotOptimize(runtime::assets::readBundle(zip));
}
BENCHMARK(BM_ReadBundle);

}  // namespace

BENCHMARK_MAIN();
