// Receive, decode and dispatch of whole reply frames, and the seeded generator.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "network/QXSocketConnection.h"
#include "runtime/Loop.h"
#include "tests/support/OfflineLinkHarness.h"
#include "runtime/amf/Amf3.h"
#include "runtime/amf/Value.h"
#include "runtime/zlib.h"
#include "security/QXRandomSeed.h"

namespace {

namespace amf = runtime::amf;

// A reply of about `bytes` bytes: a list of small records, as the game's replies are.
amf::Value replyOfSize(std::size_t bytes) {
  amf::Value list = amf::Value::array();
  int i = 0;
  // Each pass encodes the whole list again, so building takes quadratic time, but it happens
  // before the timed loop. The 40 is added on the left because sizes are unsigned: bytes - 40
  // would wrap for a target below 40.
  while (amf::encode(list).size() + 40 < bytes) {
    list.push(amf::Value::object({{"id", i}, {"name", "warrior" + std::to_string(i)}, {"lvl", i % 90}}));
    ++i;
  }
  return amf::Value::object({{"result", 888}, {"list", list}});
}

// Builds a frame as a big-endian 16-bit length, a flag byte (0xFF for a deflated body, 0x00 for a
// plain one), a big-endian 16-bit id, then the body. Id 20036 is 0x4E44, so it is written as 4E
// 44.
std::vector<std::uint8_t> frameOf(std::int16_t id, const amf::Value& value, bool compressed) {
  const std::string encoded = amf::encode(value);
  const std::string body = compressed ? runtime::zlib::deflate(encoded) : encoded;
  std::vector<std::uint8_t> frame;
  // The length counts the flag, the id and the body but not its own two bytes: a body of 1000
  // gives 1003, written as 03 EB. Bodies over 65532 bytes would wrap the 16-bit field; the largest
  // size registered here, about 30 * 1024, fits.
  const auto length = static_cast<std::uint16_t>(body.size() + 3);
  frame.push_back(static_cast<std::uint8_t>(length >> 8));
  frame.push_back(static_cast<std::uint8_t>(length & 0xFF));
  frame.push_back(compressed ? 0xFF : 0x00);
  frame.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(id) >> 8));
  frame.push_back(static_cast<std::uint8_t>(id & 0xFF));
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

void receiveDecodeDispatch(benchmark::State& state) {
  const auto bodyBytes = static_cast<std::size_t>(state.range(0));
  const bool compressed = state.range(1) != 0;
  testsupport::OfflineLinkHarness harness;
  auto& [clock, loop, game, current, texts, ui, context, manager] = harness;
  auto link = std::make_shared<QXSocketConnection>(loop);
  manager.useConnection(link);
  link->attachForTesting();

  std::size_t delivered = 0;
  // Only the address of this local is used, as the identity in the function id; its value is never
  // read.
  char token = 0;
  // The name is the decimal text of the id that goes into the frame below, so the two have to
  // change together.
  game.functionManager().registerFunction("20036", QXFunctionId{&token, &token},
                                          [&](const QXFunctionArgs& args) {
                                            benchmark::DoNotOptimize(args.get<amf::Value>(0)["list"].size());
                                            ++delivered;
                                          });
  const auto frame = frameOf(20036, replyOfSize(bodyBytes), compressed);
  for (auto _ : state) link->onDataArrived(frame.data(), frame.size());
  // Comparing the counts turns a frame that was dropped or left waiting into an error instead of a
  // fast result.
  if (delivered != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a frame was not delivered");
  // Throughput counts the requested body size before compression, so plain and compressed runs of
  // one size compare directly; frame_bytes gives the size actually fed in.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bodyBytes));
  state.counters["frame_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(receiveDecodeDispatch)
    ->ArgNames({"body", "compressed"})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Args({30 * 1024, 0})
    ->Args({30 * 1024, 1});

void seededRand(benchmark::State& state) {
  // One generator serves the whole run, so its construction stays outside the timing.
  QXRandomSeed generator(0.7324567891234567);
  for (auto _ : state) benchmark::DoNotOptimize(generator.rand());
}
BENCHMARK(seededRand);

}  // namespace

BENCHMARK_MAIN();
