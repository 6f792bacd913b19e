// A late-wave battle run on the battle clock as fast as its ticks compute:
// 200 monsters walking a long road and 8 towers shooting at them, every
// object a task of the clock as in play (monster moves and updates, tower
// decisions and releases, bullets through the scene), the scene's own tick
// and its operation queue included, stepped tick by tick by the unpaced
// driver the golden replays use. Reports simulated ticks per second and the
// speed-up over real time (25 ticks a second), as the median of 5 runs of
// 1,500 ticks from a fresh battle, and checks in the same run that every run
// ends on the golden state digest, with the heap allocations of a tick that
// made no bullet (a quiet one) and per bullet made. Floor: 2,500x real time;
// aim 10,000x; no allocation in a quiet tick. Also the state digest of that
// battle at its end (200 monsters, 8 towers, its bullets): floor 10 us.
// Nothing is rasterised; formulas answer constants.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXBullet.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/replay/BattleTickDriver.h"
#include "battle/replay/GoldenBattle.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "bench/BattleTickField.h"
#include "bench/BenchFight.h"
#include "bench/support/AllocationCounter.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Loop.h"
#include "runtime/assets/ClassSpace.h"

namespace {

constexpr int kTowers = 8;
constexpr int kMonsters = 200;
constexpr int kTicks = 1500;
constexpr int kRoadCells = 400;
// The state digest at tick kTicks; a change of the battle's course must change it deliberately.
constexpr std::uint64_t kGoldenDigest = 0x76794d918827e200;

// One battle in its own context: built, then run on its clock.
struct LateWave : benchfight::HeadlessBattle {
  LateWave() {
    battlebench::loadContent(space, 160);
    QXScene::Params params;
    scene = benchfight::openSingleFight(std::make_shared<QXTollgateTemplate>(), params);
    params.battleBeginDelay = 0;
    scene->init(params);
    scene->hooks.bornMonster = [](int) {};
    hooks->addBullet = [this](const std::shared_ptr<QXBullet>& b) {
      scene->addBullet(b);
      ++bulletsMade;
    };
    monsterHooks->hasScene = true;
    monsterHooks->currentTick = [] { return QXScene::currentTick(); };
    scene->playGame();

    auto road = battlebench::diagonalRoad(kRoadCells);
    auto row = std::make_shared<QXMonsterTemplate>();
    row->speed = 1;
    for (int i = 0; i < kMonsters; ++i) {
      auto m = battlebench::walker(monsterHooks, 9000 + 40 * (i % 9), road, row);
      m->setMonsterID(i + 1);
      m->setRoadPathIndex(kRoadCells - 1 - i * 150 / kMonsters);  // cells left: none reaches the end in the run
      m->getSceneObjectMoveDriver()->setSpeed(26 + i % 7 * 4);
      m->endCreate(&QXProxyTimerManager::defaultInstance());
      scene->addMonster(m);
    }
    for (int i = 0; i < kTowers; ++i)  // beside the road the late wave walks
      scene->towerList().push_back(battlebench::placeTower(*scene, hooks, i % 2 ? 330 : 490, 1800 + 330.0 * i, i % 5));
  }
  std::shared_ptr<QXTowerBattle> hooks = std::make_shared<QXTowerBattle>();
  std::shared_ptr<QXMonster::Battle> monsterHooks = std::make_shared<QXMonster::Battle>();
  long bulletsMade = 0;
};

// Allocations tick by tick, read between the ticks: of the quiet ticks (no
// tower decided to shoot, no bullet was released), and of the others per
// bullet released. The battle's first tick opens it (its start hooks make
// the fight's timers and panels) and counts as neither.
struct TickAllocations {
  void between(const LateWave& battle, int lastTick) {
    const std::size_t now = benchsupport::allocations;
    const long bulletsMade = battle.bulletsMade;
    const bool shotDecided = std::any_of(battle.scene->towerList().begin(), battle.scene->towerList().end(),
                                         [&](const auto& t) { return t->lastShootTick() == lastTick; });
    const bool opening = lastTick == 1;
    if (started && !opening) {
      if (bulletsMade == made && !shotDecided) {
        quiet += now - mark;
        ++quietTicks;
      } else {
        shot += now - mark;
        shots += bulletsMade - made;
      }
    }
    started = true;
    mark = now;
    made = bulletsMade;
  }
  bool started = false;
  std::size_t mark = 0, quiet = 0, shot = 0;
  long made = 0, quietTicks = 0, shots = 0;
};

void BM_LateWaveBattle(benchmark::State& state) {
  double seconds = 0;
  long ticks = 0;
  std::size_t alive = 0, bullets = 0;
  TickAllocations allocations;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<LateWave>();
    allocations.started = false;
    auto driver = std::make_unique<BattleTickDriver>(battle->loop, battle->scene,
                                                     [&](int lastTick) { allocations.between(*battle, lastTick); });
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const int ran = driver->runTicks(kTicks);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ticks += ran;
    state.PauseTiming();
    alive = 0;
    for (const auto& m : battle->scene->monsterList()) alive += m->activity();
    bullets = battle->scene->bulletLayer().numChildren();
    const std::uint64_t digest = battle->scene->stateHash();
    if (ran != kTicks) state.SkipWithError(("the battle ended at tick " + std::to_string(ran)).c_str());
    if (digest != kGoldenDigest)
      state.SkipWithError(("state digest " + digestText(digest) + " is not the golden " + digestText(kGoldenDigest)).c_str());
    state.SetLabel("digest " + digestText(digest));
    driver.reset();  // before the battle's clocks
    battle.reset();
    state.ResumeTiming();
  }
  const double perSecond = static_cast<double>(ticks) / seconds;
  state.counters["ticks_per_s"] = perSecond;
  state.counters["x_real_time"] = perSecond / QXProxyTimerManager::FIGHT_FRAME_RATE;
  state.counters["monsters_alive_at_end"] = static_cast<double>(alive);
  state.counters["bullets_at_end"] = static_cast<double>(bullets);
  state.counters["allocs_quiet_tick"] =
      static_cast<double>(allocations.quiet) / std::max<double>(1, static_cast<double>(allocations.quietTicks));
  state.counters["allocs_per_shot"] =
      static_cast<double>(allocations.shot) / std::max<double>(1, static_cast<double>(allocations.shots));
}
BENCHMARK(BM_LateWaveBattle)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(false)->Unit(benchmark::kMillisecond);

void BM_LateWaveStateHash(benchmark::State& state) {
  auto battle = std::make_unique<LateWave>();
  auto driver = std::make_unique<BattleTickDriver>(battle->loop, battle->scene, nullptr);
  driver->runTicks(kTicks);
  for (auto _ : state) benchmark::DoNotOptimize(battle->scene->stateHash());
  if (battle->scene->stateHash() != kGoldenDigest) state.SkipWithError("not the golden digest");
  driver.reset();
  battle.reset();
}
BENCHMARK(BM_LateWaveStateHash)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
