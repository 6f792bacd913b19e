// The most called global helpers: local messages, picture addresses, the
// skin lookup by warrior (indexed, against a scan of the same table), flag
// blobs and table dates.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QXContext.h"
#include "core/QXSession.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"

namespace {

// With three skins each, the skin table has 6,000 rows.
constexpr int kWarriors = 2000;

struct World {
  QXContext context;
  // Declared after the context, the scope is entered before the constructor body runs, so the
  // tables below are set up with this context current, and it is left before the context is
  // destroyed.
  QXContext::Scope scope{context};
  World() {
    QXTemplateDataManager::init();
    auto& tables = *QXTemplateDataManager::instance();
    std::string messages = "id\tmessageValue\n";
    // Keys run from key0 to key599, and each text carries a ${0} placeholder.
    for (int i = 0; i < 600; ++i) messages += "key" + std::to_string(i) + "\t文本${0}第" + std::to_string(i) + "条\n";
    tables.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(tables::TableBytes{messages}, [] {});
    tables.directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
        tables::TableBytes{"id\turl\tversion\nitemImages\thttp://cdn.example/item/\t3\n"}, [] {});
    std::string skins = "id\tassets_id\ttype_size\twarrior_id\n";
    // Warrior w gets ids 3w+1 to 3w+3 and assets 10w+1 to 10w+3, one for each type_size. For w = 2
    // that is warrior 10002 with ids 7 to 9 and assets 21 to 23.
    for (int w = 0; w < kWarriors; ++w)
      for (int s = 1; s <= 3; ++s)
        skins += std::to_string(w * 3 + s) + "\t" + std::to_string(w * 10 + s) + "\t" + std::to_string(s) + "\t" +
                 std::to_string(10000 + w) + "\n";
    tables.warriorSkinLoader = std::make_shared<QXTextLoader<QXWarriorSkinTemplate>>(tables::TableBytes{skins}, [] {});
    QXSession::cacheVersion() = "1.0";
  }
};

void BM_getLocalMessage(benchmark::State& state) {
  World world;
  int i = 0;
  // Alternates between two keys, key512 first, so consecutive calls never ask for the same
  // message. Both exist in the table, so this times hits only.
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::getLocalMessage(i++ % 2 ? "key17" : "key512"));
}
BENCHMARK(BM_getLocalMessage);

void BM_getDirectoryVersion(benchmark::State& state) {
  World world;
  for (auto _ : state)
    benchmark::DoNotOptimize(QXGlobalFunction::getDirectoryVersion("itemImages", 12005, QXGlobaldef::ASSET_TYPE_GIF));
}
BENCHMARK(BM_getDirectoryVersion);

void BM_defaultSkinIndexed(benchmark::State& state) {
  World world;
  int w = 0;
  // Walks all 2,000 warriors in turn and wraps, so the figure is an average over the table rather
  // than the cost of one repeated key. The scan below uses the same sequence, which keeps the two
  // comparable.
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::getDefaultWarriorAssetsID(10000 + (w++ % kWarriors)));
}
BENCHMARK(BM_defaultSkinIndexed);

// What the lookup would cost without the index: a pass over every row.
void BM_defaultSkinScan(benchmark::State& state) {
  World world;
  int w = 0;
  for (auto _ : state) {
    const std::int32_t warrior = 10000 + (w++ % kWarriors);
    std::int32_t assets = 0;
    // The callback has no way here to stop the pass, so all 6,000 rows are visited even after a
    // match; the test on assets merely keeps the first one. Zero can mean "not found yet" because
    // the smallest asset id in the table is 1. Warrior 10002, for example, yields 21, its
    // type_size 1 row.
    QXTemplateDataManager::instance()->warriorSkinLoader->getValueMap().forEach([&](const auto& row) {
      if (assets == 0 && row->warrior_id == warrior && row->type_size == 1) assets = row->assets_id;
    });
    benchmark::DoNotOptimize(assets);
  }
}
BENCHMARK(BM_defaultSkinScan);

void BM_parseByteArray64(benchmark::State& state) {
  // 0xA5 is 10100101 in binary, so half the bits of every byte are set and the parser meets both
  // values throughout its 512 bits.
  QXByteBlob blob(std::vector<std::uint8_t>(64, 0xA5));
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::parseByteArray(&blob));
}
BENCHMARK(BM_parseByteArray64);

void BM_parseDate(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(QXGlobalFunction::parseDate("2015-1-17-24-0"));
}
BENCHMARK(BM_parseDate);

}  // namespace

BENCHMARK_MAIN();
