// Range queries and target picks over 200 monsters filed in their depth
// strips, as towers run them on every battle tick (target: at most 2 us for
// a range query over 200 monsters). Headless: nothing is rasterised.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "core/QXContext.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "security/QXRandomSeed.h"

namespace {

// Assigns the inherited fields after the base constructor has run, so these values replace
// whatever it set and each monster starts with its own health and road progress, with no battle
// having to move it there.
class BenchMonster final : public QXMonster {
 public:
  BenchMonster(std::shared_ptr<const QXMonsterTemplate> row, double hp, double moved, double left)
      : QXMonster(std::move(row)) {
    currentHP_ = hp;
    moveDestance_ = moved;
    lastRoadDestance_ = left;
  }
};

struct Battle {
  Battle() {
    // The members are built before this body runs, so the loop exists and the scope has already
    // made the context current for these static calls.
    QXProxyTimerManager::init(loop);
    BitmapClipManager::init();
    const auto built = runtime::assets::buildBundle(R"({ "classes": [ { "name": "Unit", "size": [40, 40],
        "children": [ { "name": "mc_gravityPoint", "kind": "point", "x": 20, "y": 36 } ] } ] })");
    space.add(*runtime::assets::readBundle(runtime::assets::bundleToZip(built)).bundle);
    // The session gets the address of the member, so the class space must live as long as clips
    // are created from it.
    QXSession::fightLoaderContext() = &space;
    auto clip = BitmapClipManager::instance()->createByDefinition("Unit");
    BattleContext::open(scene, std::make_shared<QXRandomSeed>(777));
    auto row = std::make_shared<QXMonsterTemplate>();
    row->base_hp = 100;
    // 200 monsters spread over a 800 x 600 map, in a fixed pseudo-random layout.
    std::uint32_t state = 12345;
    // Multiplies and adds modulo 2^32, then drops the low eight bits. From 12345 the state becomes
    // 3554416254 and the first call returns 13884438.
    auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 8; };
    for (int i = 0; i < 200; ++i) {
      auto m = std::make_shared<BenchMonster>(row, next() % 1000, next() % 500, next() % 2000);
      m->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, clip);
      m->setPosition(next() % 800, 150 + next() % 600);
      scene->addSceneObject(m);
      // The scene's object set and its monster list are filled separately; BM_NearestObject copies
      // its candidates from this list.
      scene->monsterList().push_back(m);
    }
    tower = std::make_shared<QXTower>("1");
    tower->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, clip);
    // Monsters have x from 0 to 799 and y from 150 to 749, so this puts the tower at the centre of
    // the field.
    tower->setPosition(400, 450);
    scene->addSceneObject(tower);
    scene->towerList().push_back(tower);
  }
  // The body runs before any member is destroyed, so the context is still current while the battle
  // closes and the scene and clips are disposed.
  ~Battle() {
    BattleContext::close();
    scene->dispose();
    BitmapClipManager::instance()->dispose();
  }
  runtime::ManualClock clock;
  // Declaration order matters from here on: the loop is built on the clock, and the scope must
  // follow the context and precede the scene, since members are destroyed in reverse.
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  runtime::assets::ClassSpace space;
  std::shared_ptr<QXScene> scene = std::make_shared<QXScene>();
  std::shared_ptr<QXTower> tower;
};

void BM_MonsterRangeQuery(benchmark::State& state) {
  Battle battle;
  std::size_t found = 0;
  for (auto _ : state) {
    auto list = QXGlobalFunction::getObjectListInObjectRange(battle.tower.get(), 150,
                                                             QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER);
    found = list->size();
    benchmark::DoNotOptimize(list);
  }
  // Holds the size from the last pass, so a change in the layout or the radius shows up beside the
  // timing.
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_MonsterRangeQuery);

void BM_NearestToTheEnd(benchmark::State& state) {
  // Not named again, yet it must stay alive: the pick takes no arguments and relies on the battle
  // opened here.
  Battle battle;
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::getFromEndNearestMonster());
}
BENCHMARK(BM_NearestToTheEnd);

void BM_NearestObject(benchmark::State& state) {
  Battle battle;
  // Copied once outside the timed loop, so only the pick itself is measured.
  QXGlobalFunction::SceneObjectList list(battle.scene->monsterList().begin(), battle.scene->monsterList().end());
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::getNearestSceneObject(*battle.tower, list));
}
BENCHMARK(BM_NearestObject);

void BM_Strongest(benchmark::State& state) {
  Battle battle;
  // Unlike the end-of-road pick, this one is given the tower and the same 150 as the range query.
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::getStrongestCapacityMonster(battle.tower.get(), 150));
}
BENCHMARK(BM_Strongest);

void BM_Weakest(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::getLeastHPMonster());
}
BENCHMARK(BM_Weakest);

void BM_Random(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::getRandomMonster());
}
BENCHMARK(BM_Random);

}  // namespace

BENCHMARK_MAIN();
