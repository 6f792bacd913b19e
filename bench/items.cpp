// The warehouse store's update rule and the combat power with enshrined loots.
// UpdateRule: a store of 1,000 stacks takes an update list of 200 entries
// (counts changed in place, spread over the list), as a large award would
// bring. ForceValue: the combat power of eight ready warriors with five
// enshrined loots, through the content's formula module; the loot sums are
// kept until the loot store changes, and "AfterALootChange" changes a loot
// every round, so that the 25 loot strengths run again.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "battle/objects/QXRecordFormula.h"
#include "bench/support/BenchFormulaModule.h"
#include "core/QXContext.h"
#include "core/QXCountDownTimer.h"
#include "core/QXSession.h"
#include "data/QXTextLoader.h"
#include "features/account/QXUserInfo.h"
#include "features/items/LootAccountTerms.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Files.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "templates/QXTemplateDataManager.h"

namespace {

using runtime::amf::Value;

// The template id also serves as id and itemId, so a later entry with the same number addresses
// the same stack instead of a new one.
Value stack(std::int32_t templateId, std::int32_t num) {
  return Value::object({{"id", templateId}, {"num", num}, {"type", 2}, {"itemId", templateId}});
}

void UpdateRule(benchmark::State& state) {
  QXContext context;
  QXContext::Scope scope{context};
  // Log lines are dropped so that output does not enter the figures.
  runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
  // Must equal the user id passed to getUserItemInfos below, as the login list carries no user of
  // its own.
  QXSession::localUserID() = "7";
  QXItemInfoManager items;
  Value login = Value::array();
  for (int t = 1; t <= 1000; ++t) login.push(stack(t, 3));
  items.onRecvItemInfo(Value::object({{"items", login}}));
  std::int32_t round = 0;
  for (auto _ : state) {
    // The update list is built inside the timed loop, so the figure includes making its 200
    // entries as well as applying them.
    Value updates = Value::array();
    ++round;
    // Steps of 5 over 1,000 ids give 200 different stacks per round: round 1 touches 2, 7, up to
    // 997. The offset shifts by one each round, so five rounds reach all 1,000. The count stays
    // within 1 to 7, never 0, so no entry asks for an empty stack.
    for (int k = 0; k < 200; ++k) updates.push(stack(1 + (k * 5 + round) % 1000, 1 + round % 7));
    items.updateItemInfoList(updates);
    benchmark::DoNotOptimize(items.getUserItemInfos("7"));
  }
  // An inverted rate is elapsed seconds divided by the number of lists; the console prints it with
  // a metric suffix, such as u for millionths.
  state.counters["us_per_list"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Every update names an existing stack with a positive count, so the size must still be 1,000.
  // The check runs after the timed loop and turns a broken update rule into a reported error
  // instead of a misleading figure.
  if (items.getUserItemInfos("7")->size() != 1000) state.SkipWithError("the list lost or gained stacks");
}
BENCHMARK(UpdateRule)->Unit(benchmark::kMicrosecond);

struct Power {
  // The loop outlives the context, whose shared count-down timer runs on it.
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  // The account and the managers are declared after the scope, so they are built while this
  // context is current and destroyed before it is left.
  QXContext context;
  QXContext::Scope scope{context};
  QXUserInfo account;
  QXWarriorInfoManager warriors;
  QXLootInfoManager loots;

  Power() {
    runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
    QXSession::localUserID() = "7";
    QXCountDownTimer::init(loop);
    const auto source = runtime::readRegularFile(std::string(QX_CONTENT_DIR) + "/formulas/Formula.lua");
    // Without the content's formulas there is nothing meaningful to measure, so the setup throws.
    if (!source) throw std::runtime_error("no content formula module");
    benchsupport::loadBenchModule(source->c_str());
    QXTemplateDataManager::init();
    auto& r = *QXTemplateDataManager::instance();
    // A single template row is enough: all eight warriors below are of warrior 10001 and differ in
    // userWarriorId (501 to 508) and level (10 to 17).
    r.warriorLoader = std::make_shared<QXTextLoader<QXWarriorTemplate>>(
        tables::TableBytes{"warrior_id\tattack_value\tskill_value\tattack_range\tattack_speed_intensity\tbase_attack_speed\t"
                           "quality\ttype\n10001\t35.5\t20\t120.5\t60\t1.5\t3\t1\n"},
        [] {});
    std::string lootRows = "loot_id\tname\ttype\tquality\topen_lvl\n";
    // Loot ids 1 to 5 get types 0 to 4, the same numbers the login list below uses as their
    // positions.
    for (int id = 1; id <= 5; ++id) lootRows += std::to_string(id) + "\tL\t" + std::to_string(id - 1) + "\t2\t10\n";
    r.lootLoader = std::make_shared<QXTextLoader<QXLootTemplate>>(tables::TableBytes{lootRows}, [] {});
    QXForceValuationSystem::install(warriors, account);
    warriors.setAccount(&account);
    // The loot terms wrap the plain account terms, which is how the loots come to count in the
    // warriors' power. The login data follows only once the tables and terms are in place.
    QXWarriorAccountTerms::install(std::make_shared<LootAccountTerms>(std::make_shared<QXWarriorAccountTerms>(), loots));
    Value list = Value::array();
    for (int i = 0; i < 8; ++i)
      list.push(Value::object({{"warriorId", 10001}, {"userWarriorId", 501 + i}, {"lvl", 10 + i}, {"isReady", true},
                               {"attackPotential", 10}, {"skillPotential", 9}}));
    warriors.onRecvLoginWarriorInfo(Value::object({{"warriors", list}}));
    Value lootList = Value::array();
    for (int id = 1; id <= 5; ++id) lootList.push(Value::object({{"lootId", id}, {"pos", id - 1}, {"lvl", 3}, {"star", 2}}));
    loots.onRecLoginLootInfo(Value::object({{"loots", lootList}}));
  }
};

void ForceValue(benchmark::State& state) {
  Power power;
  // Nothing changes between rounds, so this is the cost with the loot sums already kept.
  for (auto _ : state) benchmark::DoNotOptimize(QXForceValuationSystem::getCurrentForceValue());
}
BENCHMARK(ForceValue)->Unit(benchmark::kMicrosecond);

void ForceValueAfterALootChange(benchmark::State& state) {
  Power power;
  std::int64_t calls = 0;
  // Counts each call and passes it on to the real formula, so the results stay the same. It is set
  // after the setup, which keeps calls made while building the fixture out of the count.
  QXRecordFormula::setRunner([&calls](std::string_view name, std::span<const formula::Arg> args) {
    ++calls;
    return QXFormulaUtil::runFormula(name, args);
  });
  std::int32_t lvl = 3;
  for (auto _ : state) {
    // Loot 1 logged in at level 3, so the first round sets 4 and later rounds alternate. The level
    // differs from the stored one every time, while the loot's other values stay as they were at
    // login.
    lvl = lvl == 3 ? 4 : 3;
    power.loots.addLoot(QXLootInfo{1, 0, 2, lvl});
    benchmark::DoNotOptimize(QXForceValuationSystem::getCurrentForceValue());
  }
  // An average per round; the warriors' own formula calls are included wherever they go through
  // this runner.
  state.counters["formula_calls_per_round"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(ForceValueAfterALootChange)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
