// The scene's own share of one headless battle tick: its update (spawning
// step through an empty spawner), the fight timer's walk of the operation
// queue with N records waiting for later ticks, and the state digest over
// the scene. Target: the walk well under 1 us per 100 waiting records.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFight.h"
#include "battle/module/BattleSession.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "battle/scene/UserOperation.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"

namespace {

struct Fight {
  explicit Fight(int waiting) {
    QXProxyTimerManager::init(loop);
    QXCoreServices::installLoop(&loop);
    QXScene::Params params;
    scene = benchfight::openSingleFight(std::make_shared<QXTollgateTemplate>(), params);
    params.battleBeginDelay = 0;
    scene->init(params);
    scene->hooks.bornMonster = [](int) {};
    for (int i = 0; i < waiting; ++i) {
      UserOperation op;
      op.tickCount = 1 << 30;
      scene->addUserOperationData(op, UserOperation::USER_OPERATION_TIYE_FOCUS_MONSTER);
    }
    scene->playGame();
  }
  ~Fight() { scene->dispose(); }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  std::shared_ptr<QXScene> scene;
};

void BM_SceneTick(benchmark::State& state) {
  Fight fight(static_cast<int>(state.range(0)));
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    fight.scene->update(tick);
    fight.scene->onExecuteUserOperation(tick);
  }
}
BENCHMARK(BM_SceneTick)->Arg(0)->Arg(100)->Arg(1000);

void BM_SceneStateHash(benchmark::State& state) {
  Fight fight(100);
  for (auto _ : state) benchmark::DoNotOptimize(fight.scene->stateHash());
}
BENCHMARK(BM_SceneStateHash);

}  // namespace

BENCHMARK_MAIN();
