// One battle tick of 200 walking monsters, headless: each monster's road step
// (whole-pixel progress, direction, walk clip choice, position) and its own
// tick task (lifetime, timing offers, the drawing step). Target: at most 10 us
// for the 200. Nothing is rasterised.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/objects/QXMonster.h"
#include "core/QXContext.h"

namespace {

constexpr int kMonsters = 200;
constexpr int kCells = 2000;

struct Herd {
  Herd() {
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
      auto monster = std::make_shared<QXMonster>(battle, 100, road, row, 5, 0, QXMonster::NONE, world);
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
  QXContext context;
  QXContext::Scope scope{context};
  std::shared_ptr<QXMonster::Battle> battle = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> row = std::make_shared<QXMonsterTemplate>();
  std::vector<std::shared_ptr<QXMonster>> monsters;
  int tick = 0;
};

void BM_MonsterTick200(benchmark::State& state) {
  auto herd = std::make_unique<Herd>();
  for (auto _ : state) {
    if (herd->tick > 20000) {  // about 800 cells walked: a fresh herd before the roads run out
      state.PauseTiming();
      herd = std::make_unique<Herd>();
      state.ResumeTiming();
    }
    herd->step();
  }
  state.counters["monsters"] = kMonsters;
}
BENCHMARK(BM_MonsterTick200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
