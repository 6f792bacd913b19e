// Reading a tower's attack, shot interval and range from its battle warrior
// record, as towers do on every decision: with unchanged inputs the record
// answers from its kept results and calls no formula after the first read.
// The formulas are a small real module behind QXFormulaUtil; a counting
// runner in front of it reports how many calls reached it.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "battle/module/QXBattleRecordSources.h"
#include "battle/module/QXFightData.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/RecordRevision.h"
#include "bench/support/BenchFormulaModule.h"
#include "core/QXContext.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "data/QXTextLoader.h"
#include "templates/QXTemplateDataManager.h"

namespace {

using runtime::amf::Value;

constexpr const char* MODULE = R"(
Formula = {}
function Formula.warrior_battle_attackByObject(a)
  local base = a.warrior_attack_value + (a.warrior_lv - 1) * a.warrior_attack_potential
  return (base + a.equip_intensity + a.attack_add) * (1 + (a.kiss_num - 1) * 0.25) * (1 + a.skill_add / 100)
end
function Formula.warrior_battle_speedByObject(a)
  return a.base_attack_speed * 1000 * 100 / (100 + a.warrior_speed_intensity + a.equip_speed_intensity)
end
function Formula.warrior_attack_rangeByObject(a)
  return a.warrior_base_range + a.equipment_attack_range + a.range_add
end
)";

// A battle of one participant with one warrior, the module in force, and a
// counter of the calls that reach it.
struct Battle {
  QXContext context;
  QXContext::Scope scope{context};
  QXFightDataManager fightData;
  QXFightPrincessInfoManager princesses;
  std::shared_ptr<QXBattleWarriorInfo> warrior;
  std::int64_t formulaCalls = 0;

  Battle() {
    QXSession::localUserID() = "7";
    benchsupport::loadBenchModule(MODULE);
    QXRecordFormula::setRunner([this](std::string_view name, std::span<const formula::Arg> args) {
      ++formulaCalls;
      return QXFormulaUtil::runFormula(name, args);
    });

    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->warriorLoader = std::make_shared<QXTextLoader<QXWarriorTemplate>>(
        tables::TableBytes{"warrior_id\tattack_value\tattack_range\tattack_speed_intensity\tbase_attack_speed\tquality\n"
                           "10001\t35.5\t120.5\t60\t1.5\t3\n"},
        [] {}, true, [](const std::string& error) { throw std::runtime_error(error); });
    fightData.addFightData(std::make_shared<QXFightData>(
        Value::object({{"userId", Value("7")}, {"equipIntensity", Value(12)}, {"equipSpeedIntensity", Value(20)}})));
    QXBattleWarriorSources::install(std::make_shared<QXBattleRecordSources>(fightData, princesses));
    warrior = QXBattleWarriorInfo::createBattleWarriorInfo(
        Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(501)}, {"lvl", Value(12)},
                       {"attackPotential", Value(10)}}),
        Value::array({}));
  }

  std::int64_t readAll(std::string_view user) const {
    return std::int64_t{warrior->getTowerStarLevelAttack(user, 3, 0)} + warrior->getTowerShootSpeed(user, 0) +
           warrior->getTowerShootRange(user, 0);
  }
};

// 10^6 rounds of the three reads with unchanged inputs.
void ReadAttackIntervalRangeUnchanged(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) benchmark::DoNotOptimize(battle.readAll("7"));
  state.counters["ns_per_read"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 3, benchmark::Counter::kIsRate |
                                                                           benchmark::Counter::kInvert);
  state.counters["formula_calls_after_first"] = static_cast<double>(battle.formulaCalls - 3);
  if (battle.formulaCalls != 3) state.SkipWithError("a read with unchanged inputs called a formula");
}
BENCHMARK(ReadAttackIntervalRangeUnchanged)->Iterations(1'000'000)->Unit(benchmark::kNanosecond);

// Something changed somewhere every round (another record, a participant):
// the argument objects are filled again and compared, no formula runs.
void ReadAfterAnUnrelatedChange(benchmark::State& state) {
  Battle battle;
  const auto revision = RecordRevision::current();
  for (auto _ : state) {
    revision->touch();
    benchmark::DoNotOptimize(battle.readAll("7"));
  }
  state.counters["formula_calls_after_first"] = static_cast<double>(battle.formulaCalls - 3);
}
BENCHMARK(ReadAfterAnUnrelatedChange);

// The level changes every round: every read runs its formula, as a record
// without kept results would on every read.
void ReadWithAChangedLevelEveryRound(benchmark::State& state) {
  Battle battle;
  std::int32_t level = 12;
  for (auto _ : state) {
    battle.warrior->setLvl(level = level == 12 ? 13 : 12);
    benchmark::DoNotOptimize(battle.readAll("7"));
  }
  state.counters["formula_calls"] = static_cast<double>(battle.formulaCalls);
}
BENCHMARK(ReadWithAChangedLevelEveryRound);

}  // namespace

BENCHMARK_MAIN();
