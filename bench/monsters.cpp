// One battle tick of 200 walking monsters, headless: each monster's road step
// (whole-pixel progress, direction, walk clip choice, position) and its own
// tick task (lifetime, timing offers, the drawing step). Target: at most 10 us
// for the 200. Nothing is rasterised. Measured twice: monsters without art,
// and monsters with a walk asset (two 8-frame clips with key points), whose
// drawing step picks a frame every tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXMonster.h"
#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"

namespace {

constexpr int kMonsters = 200;
constexpr int kCells = 2000;

std::string walkClip(const std::string& name) {
  return R"({ "name": ")" + name + R"(", "size": [48, 40], "frames": 8, "children": [
      { "name": "mc_foot", "kind": "shape", "size": [8, 4], "x": 10, "y": 34, "step": [2, 0] },
      { "name": "mc_gravityPoint", "kind": "point", "x": 24, "y": 38 },
      { "name": "mc_headPoint", "kind": "point", "x": 28, "y": 14 } ] })";
}

struct Herd {
  explicit Herd(bool withArt) {
    QXProxyTimerManager::init(loop);
    BitmapClipManager::init();
    if (withArt) {
      QXSession::fightLoaderContext() = &space;
      const auto built = runtime::assets::buildBundle(
          R"({ "classes": [)" + walkClip("walk_tr") + ", " + walkClip("walk_br") +
          R"(, { "name": "monster_1", "children": [ { "name": "m_tr", "class": "walk_tr" },
                                                   { "name": "m_br", "class": "walk_br" } ] } ] })");
      space.add(*runtime::assets::readBundle(runtime::assets::bundleToZip(built)).bundle);
      row->assets_id = 1;
    }
    auto road = std::make_shared<MonsterRoad>();
    for (int i = 0; i < kCells; ++i) road->push_back(RoadNode{GridPos{i / 2, (i + 1) / 2}, i == kCells / 2});
    battle->currentTick = [this] { return tick; };
    row->speed = 1;
    for (int i = 0; i < kMonsters; ++i) {
      QXSceneObjectMoveDriver::World world;
      world.layoutPoint = [](GridPos p) {
        return QXSceneObjectMoveDriver::Point{24.0 * (p.col - p.row), 12.0 * (p.row + p.col)};
      };
      world.sceneWidth = 1600;
      auto monster = QXMonster::make(battle, 100, road, row, 5, 0, QXMonster::NONE, world);
      monster->getSceneObjectMoveDriver()->setSpeed(26 + i % 7 * 4);
      monsters.push_back(std::move(monster));
    }
  }
  void step() {
    ++tick;
    for (auto& m : monsters) {
      m->getSceneObjectMoveDriver()->step(tick);
      m->update(tick);
    }
  }
  ~Herd() { BitmapClipManager::instance()->dispose(); }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  runtime::assets::ClassSpace space;
  std::shared_ptr<QXMonster::Battle> battle = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> row = std::make_shared<QXMonsterTemplate>();
  std::vector<std::shared_ptr<QXMonster>> monsters;
  int tick = 0;
};

void BM_MonsterTick200(benchmark::State& state) {
  const bool withArt = state.range(0) != 0;
  auto herd = std::make_unique<Herd>(withArt);
  for (auto _ : state) {
    if (herd->tick > 20000) {  // about 800 cells walked: a fresh herd before the roads run out
      state.PauseTiming();
      herd.reset();
      herd = std::make_unique<Herd>(withArt);
      state.ResumeTiming();
    }
    herd->step();
  }
  state.counters["monsters"] = kMonsters;
}
BENCHMARK(BM_MonsterTick200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
