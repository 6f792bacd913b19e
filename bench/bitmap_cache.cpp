// The bitmap cache: rasterising an asset's frames at the three game-quality
// scales, the memory a battle's worth of cached assets holds, and the tick
// cost of headless clip players (which draw nothing).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BitmapClipManager.h"
#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"

namespace {

// An asset of `children` clips of `frames` frames, w x h, each with a few
// moving parts, as "<name>_<child>" classes and the asset "<name>".
std::string assetClasses(const std::string& name, int children, int frames, int w, int h) {
  // Parts placed by fractions of the box, so frame 1 measures w x h.
  const auto at = [](double v) { return std::to_string(static_cast<int>(v)); };
  std::string out, kids;
  for (int c = 0; c < children; ++c) {
    const std::string child = name + "_c" + std::to_string(c);
    out += R"({ "name": ")" + child + R"(", "size": [)" + at(w) + "," + at(h) + R"(], "color": "#446688", "frames": )" +
           std::to_string(frames) + R"(, "children": [
             { "name": "mc_a", "kind": "shape", "x": )" + at(w * 0.05) + R"(, "y": )" + at(h * 0.05) +
           R"(, "size": [)" + at(w * 0.3) + "," + at(h * 0.2) + R"(], "color": "#aa3322", "step": [1, 1] },
             { "name": "mc_b", "kind": "shape", "x": )" + at(w * 0.5) + R"(, "y": )" + at(h * 0.4) +
           R"(, "size": [)" + at(w * 0.2) + "," + at(h * 0.3) + R"(], "color": "#22aa33", "step": [-1, 1] },
             { "name": "mc_c", "kind": "shape", "x": )" + at(w * 0.1) + R"(, "y": )" + at(h * 0.6) +
           R"(, "size": [)" + at(w * 0.25) + "," + at(h * 0.25) + R"(], "color": "#eeeeee", "step": [1, -1] },
             { "name": "mc_gravityPoint", "kind": "point", "x": )" + at(w / 2) + R"(, "y": )" + at(h * 0.9) + R"( } ] },)";
    kids += std::string(c ? "," : "") + R"({ "name": "c)" + std::to_string(c) + R"(", "class": ")" + child + R"(" })";
  }
  return out + R"({ "name": ")" + name + R"(", "children": [)" + kids + "] }";
}

struct World {
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  runtime::assets::ClassSpace space;
  BitmapClipManager* cache = nullptr;

  explicit World(const std::string& classes) {
    QXProxyTimerManager::init(loop);
    BitmapClipManager::init();
    cache = BitmapClipManager::instance();
    QXSession::fightLoaderContext() = &space;
    const auto built = runtime::assets::buildBundle(R"({ "classes": [)" + classes + "] }");
    space.add(*runtime::assets::readBundle(runtime::assets::bundleToZip(built)).bundle);
    loop.advance(40);
  }
  ~World() { cache->dispose(); }

  // Every frame of every child of the asset, drawn and cropped.
  void cacheAsset(const std::string& name, double scale) {
    for (auto& [child, clip] : *cache->createManyByDefinition(name))
      for (int i = 0; i < clip->totalFrames(); ++i) clip->getBitmapData(i, true, scale)->compress();
  }
};

// ms per asset (10 children x 24 frames of 200 x 200) and per cached frame.
void BM_CacheAsset(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 10;
  World world(assetClasses("Asset", 10, 24, 200, 200));
  world.cache->setRasterising(true);
  double ms = 0;
  for (auto _ : state) {
    world.cache->dispose();
    const auto start = std::chrono::steady_clock::now();
    world.cacheAsset("Asset", scale);
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ms_per_asset"] = ms / iterations;
  state.counters["ms_per_frame"] = ms / iterations / 240;
}
BENCHMARK(BM_CacheAsset)->Arg(0)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);

long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A battle's worth: 30 towers (4 views x 16 frames, 80 x 96) and 20 monster
// kinds (4 views x 12 frames, 64 x 64), every frame cached at the scale.
void BM_BattleMemory(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 10;
  std::string classes;
  for (int t = 0; t < 30; ++t) classes += assetClasses("tower_" + std::to_string(t), 4, 16, 80, 96) + ",";
  for (int m = 0; m < 20; ++m) classes += assetClasses("monster_" + std::to_string(m), 4, 12, 64, 64) + ",";
  classes.pop_back();
  World world(classes);
  world.cache->setRasterising(true);
  std::size_t held = 0;
  for (auto _ : state) {
    world.cache->dispose();
    for (int t = 0; t < 30; ++t) world.cacheAsset("tower_" + std::to_string(t), scale);
    for (int m = 0; m < 20; ++m) world.cacheAsset("monster_" + std::to_string(m), scale);
    held = world.cache->heldBytes();
  }
  state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
  state.counters["peak_rss_MB"] = static_cast<double>(peakRssKb()) / 1024;
}
BENCHMARK(BM_BattleMemory)->Arg(0)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

// 500 headless players: one tick of each, called directly.
void BM_HeadlessPlayersDirect(benchmark::State& state) {
  World world(assetClasses("Fx", 1, 24, 200, 200));
  auto clip = world.cache->createManyByDefinition("Fx")->at("c0");
  std::vector<std::shared_ptr<BaseAnimation>> players;
  for (int i = 0; i < 500; ++i) players.push_back(std::make_shared<BaseAnimation>(clip));
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    for (auto& p : players) p->update(tick);
  }
  state.counters["ns_per_player_tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * 500,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (world.cache->heldBytes() != 0) state.SkipWithError("a headless player drew a picture");
}
BENCHMARK(BM_HeadlessPlayersDirect);

// The same through the battle clock, as a battle runs them.
void BM_HeadlessPlayersOnTheClock(benchmark::State& state) {
  World world(assetClasses("Fx", 1, 24, 200, 200));
  auto clip = world.cache->createManyByDefinition("Fx")->at("c0");
  std::vector<std::shared_ptr<BaseAnimation>> players;
  for (int i = 0; i < 500; ++i) {
    players.push_back(std::make_shared<BaseAnimation>(clip));
    players.back()->play();
  }
  for (auto _ : state) world.loop.advance(40);
  state.counters["ns_per_player_tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * 500,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (auto& p : players) p->stop();
}
BENCHMARK(BM_HeadlessPlayersOnTheClock);

}  // namespace

BENCHMARK_MAIN();
