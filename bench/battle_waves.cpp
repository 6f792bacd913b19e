// Spawning and obstacle tests of the scene, headless: one monster made and
// put on the scene then ended (HP formula, box kind, mover world, the lists),
// and the obstacle test of a cell of a 20 x 20 road field with two starts
// (a masked road search from every start into a scratch map).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchFight.h"
#include "battle/module/BattleSession.h"
#include "battle/objects/QXMonster.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "data/QXTextLoader.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"

namespace {

// Side of the square road field. It sizes both the generated rows and the tollgate's row_num and
// col_num, which have to agree. The cell 10,10 used below needs a side above 10.
constexpr int kSide = 20;

// Builds the grid table as tab-separated text, one row per cell, with the last two columns left
// empty. The cell at row 19, column 0 becomes 19_0, 110, 102 and two empty fields.
std::string roadField() {
  std::string text = "row_col\tbaseType\tfunType\tnpcType\tnpcValue\n";
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      // Plain cells keep 1 and three corners override it. 101 is also the key by which the spawn
      // benchmark fetches its road, so changing it here breaks that lookup.
      int fun = 1;
      if (r == 0 && c == 0) fun = 101;
      if (r == kSide - 1 && c == 0) fun = 102;
      if (r == kSide - 1 && c == kSide - 1) fun = 3;
      text += std::to_string(r) + "_" + std::to_string(c) + "\t110\t" + std::to_string(fun) + "\t\t\n";
    }
  }
  return text;
}

struct Field {
  Field() {
    QXProxyTimerManager::init(loop);
    QXCoreServices::installLoop(&loop);
    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->monsterLoader = std::make_shared<QXTextLoader<QXMonsterTemplate>>(
        tables::TableBytes{"monster_id\tname\tspeed\tbase_hp\tarmor_value\tassets_id\tlife_damage\n"
                           "13001\tslime\t0.5\t100\t0\t13001\t1\n"},
        nullptr);
    grid = std::make_shared<QXTextLoader<QXGridTemplate>>(tables::TableBytes{roadField()}, nullptr);
    auto tollgate = std::make_shared<QXTollgateTemplate>();
    tollgate->obstacle_num = 3;
    tollgate->row_num = kSide;
    tollgate->col_num = kSide;
    tollgate->centre_point = "10,10";
    // The grid rows, width and formulas must be in params before init receives them.
    QXScene::Params params;
    scene = benchfight::openSingleFight(tollgate, params);
    params.gridTeplateMap = std::make_shared<MapData::GridFileRows>(grid->getValueMap());
    params.mapWidth = 2000;
    // Constant-time formulas: hit points and speed come straight from the template's row (100 and
    // 0.5), and every other formula yields 1.
    params.formulas = [](std::string_view name, const FormulaArgs& args) {
      if (name == "monster_hp") return args.at("m_base_hp");
      if (name == "monster_speed") return args.at("basic_speed");
      return 1.0;
    };
    scene->init(params);
    // The id must match the one row in the monster table above.
    monster = tables::lookup(&QXTemplateDataManager::monsterLoader, 13001);
  }
  ~Field() {
    scene->dispose();
    // An empty event gives runPending something to finish, so work put off to the event's end
    // happens while the scene, context and loop still exist.
    loop.post([] {});
    loop.runPending();
  }
  // Members are destroyed in reverse order, so the scene goes before the context scope, and the
  // loop before the clock it refers to.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  std::shared_ptr<QXTextLoader<QXGridTemplate>> grid;
  std::shared_ptr<QXScene> scene;
  std::shared_ptr<QXMonsterTemplate> monster;
};

void BM_SpawnAndEndOneMonster(benchmark::State& state) {
  Field field;
  // Road and birth record are looked up once, outside the timed loop.
  const auto road = field.scene->battleSceneData().monsterRoadPathMap.at(101);
  const auto born = field.scene->battleSceneData().batchMonsterBornTemplateMap.at(1).front();
  for (auto _ : state) {
    const auto hp = field.scene->conputeMonsterMaxHP(*born, *field.monster);
    auto m = field.scene->createMonster(hp, road, field.monster, 5, 0, nullptr);
    field.scene->addMonster(m);
    m->dispose();
    // Draining the loop every iteration keeps ended monsters from piling up, and its cost is part
    // of the measured time.
    field.loop.post([] {});
    field.loop.runPending();  // the disposed monster goes at the end of the event
  }
}
BENCHMARK(BM_SpawnAndEndOneMonster);

void BM_ObstacleTestOnARoadField(benchmark::State& state) {
  Field field;
  // A borrowed pointer, valid while the field's scene keeps its map. No obstacle is placed between
  // calls, so each iteration asks about the same cell.
  QXGrid* cell = field.scene->battleMapData()->getGridAt(10, 10).get();
  for (auto _ : state) benchmark::DoNotOptimize(field.scene->canAddObstacle(cell));
}
BENCHMARK(BM_ObstacleTestOnARoadField);

}  // namespace
BENCHMARK_MAIN();
