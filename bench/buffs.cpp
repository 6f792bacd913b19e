// Buffs on the battle clock, headless: one tick of 200 monsters that each
// carry three overlapping poisons (every 13 ticks) and a slow, run through
// the real clock so every life and settlement timer takes part; and the
// stacking cost of putting a cover-mode slow on each of 200 monsters and
// taking it off again, with one battle tick between rounds. Nothing is rasterised.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXMonster.h"
#include "battle/skills/QXDebuff.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "enum/BuffConst.h"
#include "runtime/Loop.h"

namespace {

constexpr int kMonsters = 200;

class Poisoner final : public QXAttacker {
 public:
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>& objects, double value,
                             std::int32_t armorIgnore) override {
    for (const auto& object : objects) attackSceneObject(*object, value, armorIgnore);
  }
  void attackSceneObject(QXSceneObject& object, double value, std::int32_t armorIgnore) override {
    object.hurt(this, "u", value, armorIgnore);
  }
};

struct Field {
  Field() {
    QXCoreServices::installLoop(&loop);
    QXProxyTimerManager::init(loop);
    loop.advance(40);
    battle->currentTick = [] { return QXProxyTimerManager::defaultInstance().getCurrentTick(); };
    row->speed = 1;
    auto road = std::make_shared<MonsterRoad>();
    for (int col = 0; col < 3; ++col) road->push_back(RoadNode{GridPos{0, col}, false});
    for (int i = 0; i < kMonsters; ++i)
      monsters.push_back(
          QXMonster::make(battle, 1'000'000'000, road, row, 5, 0, QXMonster::NONE, QXSceneObjectMoveDriver::World{}));
  }
  std::shared_ptr<QXDebuff> debuff(int type, int mode, int settlement, double ms) {
    auto b = std::make_shared<QXDebuff>(QXBaseBuff::Row{type, 1, mode, 0, settlement, ms});
    b->effectValue = 10;
    b->setAttacker(attacker);
    return b;
  }
  void poisonEveryone() {
    for (const auto& m : monsters) {
      for (int k = 0; k < 3; ++k) {
        auto p = debuff(BuffConst::BUFF_TYPE_MONSTER_POISON_HURT, 2, 1, 1e9);
        p->settlementTime = 500;
        m->addBuff(p);
      }
      m->addBuff(debuff(BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT, 1, 0, 1e9));
    }
  }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  std::shared_ptr<QXMonster::Battle> battle = std::make_shared<QXMonster::Battle>();
  std::shared_ptr<QXMonsterTemplate> row = std::make_shared<QXMonsterTemplate>();
  std::shared_ptr<Poisoner> attacker = std::make_shared<Poisoner>();
  std::vector<std::shared_ptr<QXMonster>> monsters;
};

void BM_PoisonedTick200(benchmark::State& state) {
  Field field;
  field.poisonEveryone();
  for (auto _ : state) field.loop.advance(40);
  state.counters["buffs"] = kMonsters * 4;
}
BENCHMARK(BM_PoisonedTick200)->Unit(benchmark::kMicrosecond);

void BM_AddAndRemoveSlow200(benchmark::State& state) {
  Field field;
  field.poisonEveryone();
  for (auto _ : state) {
    for (const auto& m : field.monsters) {
      auto slow = field.debuff(BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT, 1, 0, 4000);
      m->addBuff(slow);  // waits behind the standing slow of its key
      m->removeBuff(slow);
    }
    field.loop.advance(40);  // a battle tick between, as in play (the clock sweeps removed timers)
  }
  state.counters["monsters"] = kMonsters;
}
BENCHMARK(BM_AddAndRemoveSlow200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
