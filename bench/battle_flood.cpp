// The monster flood of a trials battle that no tower holds back, headless on
// the battle clock: N monsters of the trials' two kinds in turn, the slime
// (slow, no skill) and the bat, whose aura speeds up every other monster
// within 150 px by 20 for 3 s every 8 s (a stacking buff with its own life
// timer). They enter over the first 8 s as a spawner would put them on the
// road, and are filed in the scene's depth strips and range index as they
// walk. The road is a serpentine whose length grows with N and whose rows lie
// farther apart than the aura reaches, so the crowd is as dense at 2,000 as
// at 200: the work of a tick should grow with N alone. Reports the cost per
// monster per tick and the speed-up over real time over 1,000 ticks after a
// warm-up of 400, the heap allocations per tick (and over the last 250 ticks
// alone, once the turnover is steady), the buffs alive at the end,
// and checks that the battle ends on its golden state digest.
// Floor: 100x real time at 2,000 monsters; the cost per monster per tick
// within 1.5x from 200 to 2,000. Nothing is rasterised.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/replay/BattleTickDriver.h"
#include "battle/replay/GoldenBattle.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MonsterMoveWorld.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "bench/BenchFight.h"
#include "bench/support/AllocationCounter.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "data/QXTextLoader.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "templates/QXTemplateDataManager.h"

namespace {

constexpr int kSpawnTicks = 200;
constexpr int kWarmUpTicks = 400;
constexpr int kMeasuredTicks = 1000;
constexpr int kSteadyTicks = 250;  // the last of the measured ticks, whose allocations are reported apart
constexpr int kRowCells = 100;      // cells of one row of the serpentine
constexpr double kRowGap = 160;     // pixels between rows: more than the aura's reach
constexpr int kSpareCells = 240;    // road ahead of the front monster: nobody escapes in the run
// The state digest at the end of the run, by monster count.
const std::map<int, std::uint64_t> kGoldenDigests = {
    {200, 0x82bfdd37385b1c76}, {1000, 0xee2954136755b8e4}, {2000, 0x481f0eaaf7158b66}};

std::string walkArt(const std::string& name) {
  return R"({ "name": ")" + name + R"(", "size": [44, 44], "frames": 6, "children": [
      { "name": "mc_foot", "kind": "shape", "size": [8, 4], "x": 10, "y": 38, "step": [2, 0] },
      { "name": "mc_gravityPoint", "kind": "point", "x": 22, "y": 42 },
      { "name": "mc_headPoint", "kind": "point", "x": 26, "y": 16 },
      { "name": "mc_centerPoint", "kind": "point", "x": 22, "y": 29 },
      { "name": "mc_skillPoint", "kind": "point", "x": 22, "y": 29 } ] })";
}

std::string monsterArt(int id) {
  const std::string n = std::to_string(id);
  return walkArt("walk_tr_" + n) + ", " + walkArt("walk_br_" + n) + R"(, { "name": "monster_)" + n +
         R"(", "size": [44, 44], "children": [ { "name": "m_tr", "class": "walk_tr_)" + n +
         R"(" }, { "name": "m_br", "class": "walk_br_)" + n + R"(" } ] })";
}

template <class Row>
void fill(std::shared_ptr<QXTextLoader<Row>>& field, const std::string& text) {
  field = std::make_shared<QXTextLoader<Row>>(tables::TableBytes{text}, [] {}, true);
}

std::shared_ptr<QXMonsterTemplate> monsterRow(std::int32_t id, double speed, std::optional<std::string> skill) {
  auto row = std::make_shared<QXMonsterTemplate>();
  row->monster_id = id;
  row->speed = speed;
  row->base_hp = 100;
  row->assets_id = id;
  row->skill_id = std::move(skill);
  return row;
}

// Road cell i from the start: rows of kRowCells cells, every other row walked back.
GridPos serpentine(int i) {
  const int row = i / kRowCells, along = i % kRowCells;
  return GridPos{row, row % 2 ? kRowCells - 1 - along : along};
}

struct Flood : benchfight::HeadlessBattle {
  explicit Flood(int monsters) : count(monsters) {
    BitmapClipManager::init();
    space.add(*runtime::assets::readBundle(runtime::assets::bundleToZip(runtime::assets::buildBundle(
                                              R"({ "classes": [)" + monsterArt(13001) + ", " + monsterArt(13002) + "] }")))
                   .bundle);
    QXSession::fightLoaderContext() = &space;
    QXTemplateDataManager::init();
    auto* registry = QXTemplateDataManager::instance();
    fill(registry->monsterSkillLoader,
         "monster_skill_id\tname\tdescription\ttype\ttarget_type\tvalue_a\tvalue_b\tvalue_c\tvalue_d\tvalue_e\tquality\t"
         "skill_cast_timing\tskill_cast_timing_value\tskill_summarized\n"
         "1\twind\t\t2\t1\t150\t20\t3000\t0\t0\t1\t3\t8000\t\n");
    fill(registry->buffInfoLoader,
         "id\ttype\tlast_time\teffect_value\toverlap_type\toverlap_mode\tsettlement_type\tweight\n"
         "16\t6\t0\t0\t2\t1\t0\t0\n");
    QXRecordFormula::setRunner([](std::string_view name, std::span<const formula::Arg> args) {
      if (name == "debuff_time_add")
        for (const auto& a : args)
          if (a.key == "base_time") return a.value;
      return 0.0;
    });

    QXScene::Params params;
    scene = benchfight::openSingleFight(std::make_shared<QXTollgateTemplate>(), params, sceneHeight(count));
    params.battleBeginDelay = 0;
    scene->init(params);
    scene->hooks.bornMonster = [](int) {};
    battle->hasScene = true;
    battle->currentTick = [] { return QXScene::currentTick(); };
    battle->speedFormula = [](double basic, std::int32_t add) { return basic * (100 + add) / 100; };
    battle->removeMonster = [weak = std::weak_ptr<QXScene>(scene)](QXMonster& m) {
      if (const auto s = weak.lock()) s->removeMonster(m);
    };
    battle->refileMonster = MonsterMoveWorld::refileIn(scene);
    scene->playGame();

    const int cells = count / 2 + kSpareCells;
    road = std::make_shared<MonsterRoad>();
    for (int i = cells; i-- > 0;) road->push_back(RoadNode{serpentine(i), false});  // index 0: the end
    driver = std::make_unique<BattleTickDriver>(loop, scene, nullptr);
  }

  static double sceneHeight(int monsters) {
    const int rows = (monsters / 2 + kSpareCells + kRowCells - 1) / kRowCells;
    return 100 + rows * kRowGap + 200;
  }

  // The monsters of one spawn tick: monster k enters at the road cell of its place in the crowd.
  void spawn(int tick) {
    for (int k = tick * count / kSpawnTicks; k < (tick + 1) * count / kSpawnTicks; ++k) {
      QXSceneObjectMoveDriver::World world;
      world.layoutPoint = [](GridPos p) {
        return QXSceneObjectMoveDriver::Point{60 + 26.0 * p.col, 100 + kRowGap * p.row};
      };
      auto m = QXMonster::make(battle, 100, road, k % 2 ? bat : slime, 5, 0, QXMonster::NONE, world);
      m->setMonsterID(k + 1);
      m->setRoadPathIndex(count / 2 + kSpareCells - 1 - (count - 1 - k) / 2);
      m->endCreate(&QXProxyTimerManager::defaultInstance());
      scene->addMonster(m);
    }
  }

  ~Flood() { driver.reset(); }  // before the battle's clocks

  int count;
  std::shared_ptr<QXMonster::Battle> battle = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> slime = monsterRow(13001, 0.5, std::nullopt);
  std::shared_ptr<QXMonsterTemplate> bat = monsterRow(13002, 1.5, "1");
  std::shared_ptr<MonsterRoad> road;
  std::unique_ptr<BattleTickDriver> driver;
};

void BM_TrialsFlood(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double seconds = 0;
  long ticks = 0;
  std::size_t allocations = 0, steadyAllocations = 0, alive = 0, buffs = 0;
  long steadyTicks = 0;
  std::uint64_t digest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto flood = std::make_unique<Flood>(count);
    for (int t = 0; t < kSpawnTicks; ++t) {
      flood->spawn(t);
      flood->driver->runTicks(1);
    }
    flood->driver->runTicks(kWarmUpTicks - kSpawnTicks);
    state.ResumeTiming();
    const std::size_t before = benchsupport::allocations;
    const auto start = std::chrono::steady_clock::now();
    int ran = flood->driver->runTicks(kMeasuredTicks - kSteadyTicks);
    // By then the clock's spare entries have caught up with the buffs' turnover.
    const std::size_t beforeSteady = benchsupport::allocations;
    ran += flood->driver->runTicks(kSteadyTicks);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += benchsupport::allocations - before;
    steadyAllocations += benchsupport::allocations - beforeSteady;
    ticks += ran;
    steadyTicks += kSteadyTicks;
    state.PauseTiming();
    alive = buffs = 0;
    for (const auto& m : flood->scene->monsterList()) {
      alive += m->activity();
      if (const auto* list = m->getBuffList()) buffs += list->size();
    }
    digest = flood->scene->stateHash();
    if (ran != kMeasuredTicks) state.SkipWithError(("the battle ended after " + std::to_string(ran) + " ticks").c_str());
    const auto golden = kGoldenDigests.find(count);
    if (golden != kGoldenDigests.end() && digest != golden->second)
      state.SkipWithError(("state digest " + digestText(digest) + " is not the golden " + digestText(golden->second)).c_str());
    state.SetLabel("digest " + digestText(digest));
    flood.reset();
    state.ResumeTiming();
  }
  const double perTick = seconds / static_cast<double>(ticks);
  state.counters["ns_per_monster_tick"] = perTick * 1e9 / count;
  state.counters["us_per_tick"] = perTick * 1e6;
  state.counters["x_real_time"] = 1 / perTick / QXProxyTimerManager::FIGHT_FRAME_RATE;
  state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
  state.counters["allocs_per_steady_tick"] = static_cast<double>(steadyAllocations) / static_cast<double>(steadyTicks);
  state.counters["monsters_alive"] = static_cast<double>(alive);
  state.counters["buffs_at_end"] = static_cast<double>(buffs);
}
// One run each (the smoke test's budget); medians: --benchmark_repetitions=3.
BENCHMARK(BM_TrialsFlood)->Arg(200)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
