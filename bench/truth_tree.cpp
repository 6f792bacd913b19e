// The truth-tree bonus sums as the warrior records ask for them: eight
// warriors each read four sums (attack range, attack speed, attack strength,
// warrior skill strength) at tree level 40, where a sum walks forty rank rows
// and thirty leaves. The manager keeps the sums by (level, flags), so only
// the first read after a decoded tree computes them; "Fresh" computes every
// read, as a manager without the cache would.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/QXContext.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXClassInfoManager.h"
#include "runtime/Log.h"
#include "runtime/amf/Value.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"

namespace {

using runtime::amf::Value;

constexpr int kWarriors = 8;
constexpr int kSums[] = {5, 7, 8, 2};

// The shipped tables' shape: forty ranks, ten leaves on each of levels 1 to 3.
std::string rankTable() {
  std::string t = "id\tlvl\tname\tattack\tspeed\tskill\tprincess_skill\tcool_down\n";
  for (int l = 1; l <= 40; ++l) {
    const int v = 9600 * (l - 1);
    t += std::to_string(l) + "\t" + std::to_string(l) + "\tr\t" + std::to_string(v) + "\t" + std::to_string(l > 1 ? 320 : 0) +
         "\t" + std::to_string(v) + "\t" + std::to_string(v) + "\t0\n";
  }
  return t;
}
std::string leafTable() {
  std::string t = "id\tlvl\tindex\thonour_point\ttype\tvalue\n";
  int id = 1;
  for (int l = 1; l <= 3; ++l)
    for (int i = 0; i < 10; ++i)
      t += std::to_string(id++) + "\t" + std::to_string(l) + "\t" + std::to_string(i) + "\t" + std::to_string(100 * l) + "\t" +
           std::to_string(i + 1) + "\t" + std::to_string(500 * l) + "\n";
  return t;
}

struct Tree {
  QXContext context;
  QXContext::Scope scope{context};
  QXUserInfo account;
  QXClassInfoManager knight;
  Value value = Value::byteArray({40, 0xA0, 0x40});

  Tree() {
    runtime::setLogSink([](runtime::LogLevel, std::string_view) {});
    QXTemplateDataManager::init();
    auto& r = *QXTemplateDataManager::instance();
    r.truthTreeRankLoader = std::make_shared<QXTextLoader<QXTreeRankTemplate>>(tables::TableBytes{rankTable()}, [] {});
    r.truthTreeLoader = std::make_shared<QXTextLoader<QXTruthTreeTemplate>>(tables::TableBytes{leafTable()}, [] {});
    knight.setAccount(&account);
    knight.onRecvLoginInfo(Value::object({{"honourPoint", 0}, {"truthOfTree", value}}));
  }
};

void BM_TruthTreeSumsCached(benchmark::State& state) {
  Tree tree;
  for (auto _ : state)
    for (int w = 0; w < kWarriors; ++w)
      for (const int kind : kSums) benchmark::DoNotOptimize(tree.knight.getTruthTreeProperties()[kind]);
  state.SetItemsProcessed(state.iterations() * kWarriors * 4);
}
BENCHMARK(BM_TruthTreeSumsCached);

// A decoded tree (the login or a leaf answer) drops the kept sums: one computation, then 31 kept reads.
void BM_TruthTreeSumsAfterDecode(benchmark::State& state) {
  Tree tree;
  const Value answer = Value::object({{"result", 888}, {"honourPoint", 0}, {"truthOfTree", tree.value}});
  for (auto _ : state) {
    tree.knight.onRecvLoginInfo(answer);
    for (int w = 0; w < kWarriors; ++w)
      for (const int kind : kSums) benchmark::DoNotOptimize(tree.knight.getTruthTreeProperties()[kind]);
  }
  state.SetItemsProcessed(state.iterations() * kWarriors * 4);
}
BENCHMARK(BM_TruthTreeSumsAfterDecode);

void BM_TruthTreeSumsFresh(benchmark::State& state) {
  Tree tree;
  for (auto _ : state)
    for (int w = 0; w < kWarriors; ++w)
      for (const int kind : kSums) {
        QXByteBlob blob(tree.value.bytes());
        benchmark::DoNotOptimize(QXGlobalFunction::getUserTreeAddProperties(blob)[kind]);
      }
  state.SetItemsProcessed(state.iterations() * kWarriors * 4);
}
BENCHMARK(BM_TruthTreeSumsFresh);

}  // namespace

BENCHMARK_MAIN();
