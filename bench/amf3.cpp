// AMF3 decode and encode cost on reply-like values. "allocs" counts heap
// allocations per decode or encode.
//  - smallObject: a 65-byte anonymous object, the size of a short reply;
//  - login: a login-like reply the way a server writes it, typed objects with
//    sealed members and traits references, nested arrays of typed objects
//    (about 1 KB and 30 KB);
//  - decodeReply/encodeReply: our own encoder's output of a reply with a list
//    of warrior records (dynamic anonymous objects).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/amf/Amf3.h"

#include "bench/support/AllocationCounter.h"

namespace {

using benchsupport::allocations;
using benchsupport::reportAllocations;
using runtime::amf::Value;

// Builds its payloads before any timing starts and then times one codec call per iteration. The
// payloads come by two routes: value trees passed through the library's own encoder, and bytes
// written by hand by a small writer that keeps the string and traits tables of one message. The
// decode cases all run through one shared loop and the encode cases through another, and each loop
// reads the global allocation counter just before it starts. The values depend only on the loop
// index, so every run measures the same bytes. One command-line switch writes the decode payloads
// to disk instead of running the benchmarks.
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

// Writes AMF3 the way a server with typed value objects does: each class's
// traits once (sealed members, not dynamic) and by reference after that,
// repeated texts by reference.
class TypedWriter {
 public:
  // Moves the bytes out but leaves both reference tables filled, and their indexes count from the
  // start of one message; so a writer serves one reply.
  std::string take() { return std::move(out_); }

  void integer(std::int32_t n) {
    out_ += '\x04';
    // AMF3 integers hold 29 bits. The mask keeps a negative number's low bits, so -1 goes out as
    // 0x1FFFFFFF; values outside -2^28 to 2^28-1 must go through number instead, as the
    // millisecond times do.
    u29(static_cast<std::uint32_t>(n) & 0x1FFFFFFFU);
  }
  void number(double d) {
    out_ += '\x05';
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    // Doubles travel with the highest byte first, whatever the host's byte order: 1.5 gives 3F F8
    // and six zero bytes.
    for (int shift = 56; shift >= 0; shift -= 8) out_ += static_cast<char>((bits >> shift) & 0xFFU);
  }
  void boolean(bool b) { out_ += b ? '\x03' : '\x02'; }
  void null() { out_ += '\x01'; }
  void text(const std::string& s) {
    out_ += '\x06';
    string(s);
  }
  void arrayOf(std::size_t count) {
    out_ += '\x09';
    // The low bit marks an array written in place rather than a reference, so 3 elements give 7.
    // The caller must then write exactly `count` values.
    u29(static_cast<std::uint32_t>(count << 1 | 1U));
    out_ += '\x01';  // no associative part
  }
  // Opens a typed object; its sealed members' values follow in order.
  void typed(const std::string& className, const std::vector<std::string>& members) {
    out_ += '\x0A';
    // Traits are looked up by class name alone, so each call for a class must pass the same
    // members in the same order; on a repeat the list is not written again.
    const auto found = traits_.find(className);
    if (found != traits_.end()) {
      // The low bits 01 mean a new object with known traits. In the login reply WarriorVO is the
      // third class, index 2, so its second object starts with 9.
      u29(static_cast<std::uint32_t>(found->second << 2 | 1U));
      return;
    }
    const std::size_t index = traits_.size();
    traits_.emplace(className, index);
    // The low bits 0011 mean object and traits both in place, not externalizable and not dynamic;
    // the member count sits above them. Six members give 0x63.
    u29(static_cast<std::uint32_t>(members.size() << 4 | 0x3U));
    string(className);
    for (const std::string& member : members) string(member);
  }

 private:
  // Writes 7 bits a byte, high bits first, with the top bit set while more follow: 520 becomes 84
  // 08. `n` must fit in 29 bits.
  void u29(std::uint32_t n) {
    if (n < 0x80U) {
      out_ += static_cast<char>(n);
    } else if (n < 0x4000U) {
      out_ += static_cast<char>((n >> 7) | 0x80U);
      out_ += static_cast<char>(n & 0x7FU);
    } else if (n < 0x200000U) {
      out_ += static_cast<char>((n >> 14) | 0x80U);
      out_ += static_cast<char>(((n >> 7) & 0x7FU) | 0x80U);
      out_ += static_cast<char>(n & 0x7FU);
    } else {
      // A fourth byte carries 8 full bits and no continuation flag, hence shifts of 22, 15 and 8
      // rather than multiples of 7: 8888888 becomes 82 8F A2 38.
      out_ += static_cast<char>((n >> 22) | 0x80U);
      out_ += static_cast<char>(((n >> 15) & 0x7FU) | 0x80U);
      out_ += static_cast<char>(((n >> 8) & 0x7FU) | 0x80U);
      out_ += static_cast<char>(n & 0xFFU);
    }
  }
  // Writes no type marker, since class and member names need none; they share one table with the
  // text values. WarriorVO's "level" therefore refers back to UserVO's.
  void string(const std::string& s) {
    // The empty string is never sent by reference and must stay out of the table, or every later
    // index would be one too high for the decoder.
    if (s.empty()) {
      out_ += '\x01';
      return;
    }
    const auto found = strings_.find(s);
    if (found != strings_.end()) {
      u29(static_cast<std::uint32_t>(found->second << 1));
      return;
    }
    // The size is read before the insertion, so the first string gets index 0, matching the order
    // in which a decoder meets them.
    strings_.emplace(s, strings_.size());
    // The length counts bytes, not characters; "code" gives 4 << 1 | 1 = 9.
    u29(static_cast<std::uint32_t>(s.size() << 1 | 1U));
    out_ += s;
  }

  std::string out_;
  std::map<std::string, std::size_t> strings_;
  std::map<std::string, std::size_t> traits_;
};

// A login reply: the player, the warriors with their skills and equipment,
// and the bag.
std::string loginReply(int warriors, int items) {
  static constexpr const char* kNames[] = {"赵云", "关羽", "张飞", "诸葛亮", "黄忠"};
  TypedWriter w;
  // The values that follow must match this list in number and order, because nothing in the bytes
  // separates one member from the next. The same holds for each typed call below.
  w.typed("qx.vo.LoginReply", {"code", "msg", "serverTime", "user", "warriors", "items"});
  w.integer(0);
  w.text("登录成功");
  w.number(1767225600123.0);
  w.typed("qx.vo.UserVO", {"userID", "nickName", "level", "exp", "gold", "diamond", "vip", "guild"});
  w.integer(10001);
  w.text("玩家一号");
  w.integer(35);
  w.number(123456.5);
  w.integer(8888888);
  w.integer(520);
  w.boolean(true);
  w.null();
  w.arrayOf(static_cast<std::size_t>(warriors));
  for (int i = 0; i < warriors; ++i) {
    w.typed("qx.vo.WarriorVO", {"userWarriorID", "warriorID", "name", "level", "star", "atk", "hp",
                                "crit", "skills", "equips", "desc"});
    w.integer(500000 + i);
    w.integer(1000 + i % 37);
    w.text(kNames[i % 5]);
    w.integer(1 + i % 80);
    w.integer(i % 6);
    w.number(1234.5 + i);
    w.integer(98765 + 13 * i);
    w.number(0.15 + i * 0.001);
    w.arrayOf(3);
    for (int s = 0; s < 3; ++s) {
      w.typed("qx.vo.SkillVO", {"skillID", "level", "cooldown"});
      w.integer(101 + (i + s) % 40);
      w.integer(1 + (i * s) % 10);
      w.number(1.5 * s + 0.25);
    }
    w.arrayOf(2);
    for (int e = 0; e < 2; ++e) {
      w.typed("qx.vo.EquipVO", {"equipID", "slot", "strength"});
      w.integer(700000 + i * 2 + e);
      w.integer(e);
      w.integer((i + e) % 15);
    }
    // Only 90 different texts exist, so from the 91st warrior on this is a string reference. The
    // text in `warrior` ends in the index and never repeats.
    w.text("攻击时有" + std::to_string(10 + i % 90) + "%概率造成双倍伤害");
  }
  w.arrayOf(static_cast<std::size_t>(items));
  for (int i = 0; i < items; ++i) {
    w.typed("qx.vo.ItemVO", {"itemID", "count", "expire"});
    w.integer(3000 + i);
    w.integer(1 + i % 99);
    w.number(1767225600000.0 + i * 1000.0);
  }
  return w.take();
}

// {code, msg, serverTime, uid, sessID}: 65 bytes.
std::string smallObject() {
  return runtime::amf::encode(
      Value::object({{"code", 0}, {"msg", "登录成功"}, {"serverTime", 1767225600123.0}, {"uid", 10001}, {"sessID", 7}}));
}

void decodeBytes(benchmark::State& state, const std::string& bytes) {
  benchmark::DoNotOptimize(runtime::amf::decode(bytes));  // fails loudly before timing
  // Read after the trial decode, so that its allocations stay out of the count.
  const std::size_t before = allocations;
  // The decoded value is a temporary destroyed in the same iteration, so freeing it is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(runtime::amf::decode(bytes));
  reportAllocations(state, before);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void decodeSmallObject(benchmark::State& state) { decodeBytes(state, smallObject()); }

// Arguments: warriors, items.
void decodeLogin(benchmark::State& state) {
  decodeBytes(state, loginReply(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}

void decodeReply(benchmark::State& state) {
  decodeBytes(state, runtime::amf::encode(reply(static_cast<int>(state.range(0)))));
}

void encodeValue(benchmark::State& state, const Value& value) {
  std::size_t size = 0;
  const std::size_t before = allocations;
  for (auto _ : state) {
    const std::string bytes = runtime::amf::encode(value);
    // The value does not change between iterations, so the last size stands for all of them in the
    // byte total.
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  reportAllocations(state, before);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["bytes"] = static_cast<double>(size);
}

void encodeReply(benchmark::State& state) { encodeValue(state, reply(static_cast<int>(state.range(0)))); }

void encodeLogin(benchmark::State& state) {
  // The tree is decoded once, before the timed loop, so only encoding is measured.
  encodeValue(state, runtime::amf::decode(
                         loginReply(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))));
}

// Warrior counts that give about 1 KB and 30 KB.
constexpr int kSmall = 8;
constexpr int kLarge = 270;

// The decode payloads as files, for timing other decoders on the same bytes.
void writePayloads(const std::string& dir) {
  // The numbers in the names are literals: they must be kept in step with kSmall, kLarge and the
  // login arguments registered below.
  const std::pair<const char*, std::string> payloads[] = {
      {"smallObject", smallObject()},
      {"login_4_6", loginReply(4, 6)},
      {"login_185_330", loginReply(185, 330)},
      {"reply_8", runtime::amf::encode(reply(kSmall))},
      {"reply_270", runtime::amf::encode(reply(kLarge))},
  };
  for (const auto& [name, bytes] : payloads) {
    // Binary mode matters because the object marker 0x0A is also the newline byte, which text mode
    // expands on Windows. The stream does not create directories, so `dir` must exist.
    std::ofstream(dir + "/" + name + ".amf", std::ios::binary) << bytes;
  }
}

BENCHMARK(decodeSmallObject);
BENCHMARK(decodeLogin)->ArgNames({"warriors", "items"})->Args({4, 6})->Args({185, 330});
BENCHMARK(decodeReply)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(encodeReply)->Arg(kSmall)->Arg(kLarge);
BENCHMARK(encodeLogin)->ArgNames({"warriors", "items"})->Args({4, 6})->Args({185, 330});

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kPayloads = "--payloads=";
  // Handled before the benchmark library sees the arguments, and only when it is the sole one;
  // "--payloads=out" writes into "out".
  if (argc == 2 && std::string_view(argv[1]).starts_with(kPayloads)) {
    writePayloads(std::string(std::string_view(argv[1]).substr(kPayloads.size())));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  // Initialize has by now removed the flags it knows, so whatever is left besides the program name
  // is an error.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
