// Monster skills on the battle clock, headless: one tick of 200 monsters in
// a scene, each offering its two real skill tasks the every-N-seconds timing
// (a self-heal every 5 s and an area heal every 3 s, serial or parallel), so
// most ticks only decide and every 75th or 125th tick casts; and one area
// cast that looks for the other monsters within 100 px of its caster among
// the 200. Nothing is rasterised.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/objects/QXMonster.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXMonsterSkill.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Loop.h"
#include "security/QXRandomSeed.h"
#include "templates/QXMonsterSkillTemplate.h"

namespace {

constexpr int kMonsters = 200;

std::shared_ptr<QXMonsterSkillTemplate> heal(int target, int range, int intervalMs) {
  auto r = std::make_shared<QXMonsterSkillTemplate>();
  r->monster_skill_id = 1;
  r->type = QXMonsterSkill::SKILL_TYPE_AOE_ADD_HP;
  r->target_type = target;
  r->value_a = range;
  r->value_b = 1;
  r->skill_cast_timing = QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS;
  r->skill_cast_timing_value = intervalMs;
  return r;
}

struct Field {
  explicit Field(bool serial) {
    QXCoreServices::installLoop(&loop);
    QXProxyTimerManager::init(loop);
    loop.advance(40);
    BattleContext::open(scene, seed);
    battle->currentTick = [] { return QXProxyTimerManager::defaultInstance().getCurrentTick(); };
    row->speed = 1;
    row->skill_relationship = serial ? 1 : 0;
    auto road = std::make_shared<MonsterRoad>();
    for (int col = 0; col < 3; ++col) road->push_back(RoadNode{GridPos{0, col}, false});
    const auto self = heal(QXMonsterSkill::SKILL_TARGET_TYPE_CURRENT_MONSTER, 0, 5000);
    const auto area = heal(QXMonsterSkill::SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER, 100, 3000);
    for (int i = 0; i < kMonsters; ++i) {
      auto m = QXMonster::make(battle, 1000, road, row, 5, 0, QXMonster::NONE, QXSceneObjectMoveDriver::World{});
      const double x = 40.0 * (i % 20), y = 30.0 * (i / 20);
      m->setPosition(x, y);
      scene->monsterList().push_back(m);
      scene->addSceneObject(m, y);
      m->addSkillTask(std::make_shared<QXMonsterSkillTask>(*m, self, 0, 0));
      m->addSkillTask(std::make_shared<QXMonsterSkillTask>(*m, area, 0, 0));
      QXProxyTimerManager::defaultInstance().addTask(*m);
      monsters.push_back(std::move(m));
    }
    areaRow = area;
  }
  ~Field() {
    for (const auto& m : monsters) QXProxyTimerManager::defaultInstance().removeTask(*m);
    BattleContext::close();
    scene->dispose();
  }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  std::shared_ptr<QXScene> scene = std::make_shared<QXScene>();
  std::shared_ptr<QXRandomSeed> seed = std::make_shared<QXRandomSeed>(12345);
  std::shared_ptr<QXMonster::Battle> battle = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> row = std::make_shared<QXMonsterTemplate>();
  std::shared_ptr<QXMonsterSkillTemplate> areaRow;
  std::vector<std::shared_ptr<QXMonster>> monsters;
};

void BM_SkillTimingTick200(benchmark::State& state) {
  Field field(state.range(0) == 1);
  for (auto _ : state) field.loop.advance(40);
  state.SetLabel(state.range(0) == 1 ? "serial" : "parallel");
}
BENCHMARK(BM_SkillTimingTick200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AreaHealCastAmong200(benchmark::State& state) {
  Field field(false);
  auto& caster = *field.monsters[kMonsters / 2];
  for (auto _ : state) std::make_shared<QXMonsterSkill>(field.areaRow, 0)->active(caster);
}
BENCHMARK(BM_AreaHealCastAmong200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
