// AMF3 decode and encode throughput on reply-like values: a header, a player
// record and a list of warrior records with ints, doubles and Chinese names.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/amf/Amf3.h"

namespace {

using runtime::amf::Value;

Value warrior(int i) {
  static constexpr const char* kNames[] = {"赵云", "关羽", "张飞", "诸葛亮", "黄忠"};
  return Value::object({
      {"id", 500000 + i},
      {"tid", 1000 + i % 37},
      {"name", kNames[i % 5]},
      {"level", 1 + i % 80},
      {"star", i % 6},
      {"atk", 1234.5 + i},
      {"hp", 98765 + 13 * i},
      {"crit", 0.15 + i * 0.001},
      {"skills", Value::array({101 + i % 7, 202, 303 + i})},
      {"desc", "攻击时有" + std::to_string(10 + i % 90) + "%概率造成双倍伤害，编号" + std::to_string(i)},
  });
}

Value reply(int warriors) {
  Value list = Value::array();
  for (int i = 0; i < warriors; ++i) list.push(warrior(i));
  return Value::object({
      {"code", 0},
      {"msg", "成功"},
      {"serverTime", 1767225600123.0},
      {"user", Value::object({{"id", 10001},
                              {"name", "玩家一号"},
                              {"level", 35},
                              {"exp", 123456.5},
                              {"vip", true},
                              {"guild", Value::null()}})},
      {"warriors", list},
  });
}

// Warrior counts that give about 1 KB and 30 KB.
constexpr int kSmall = 8;
constexpr int kLarge = 270;

void decodeReply(benchmark::State& state) {
  const std::string bytes = runtime::amf::encode(reply(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(runtime::amf::decode(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void encodeReply(benchmark::State& state) {
  const Value value = reply(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = runtime::amf::encode(value);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK(decodeReply)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(encodeReply)->Arg(kSmall)->Arg(kLarge);

}  // namespace

BENCHMARK_MAIN();
