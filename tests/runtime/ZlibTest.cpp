/*
 * Checks the zlib wrapper in both directions: what `deflate` packs, `inflate` must give back,
 * within an output limit passed by the caller. Further tests feed `inflate` streams from
 * elsewhere, cut streams and damaged ones. Failures are expected as `zlib::Error`, never as
 * partial output.
 */
#include "runtime/zlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace zlib = runtime::zlib;

namespace {

std::string fromHex(std::string_view hex) {
  std::string bytes;
  // Takes two digits at a time, so a lone last digit is ignored; `stoi` throws on a pair that does
  // not start with a hex digit.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

std::string noise(std::size_t size) {
  // The fixed seed yields the same bytes on each run, and such bytes hardly compress.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

constexpr std::size_t kMiB = 1 << 20;

TEST(Zlib, RoundTripsAtEveryLevel) {
  const std::string payloads[] = {
      "", "a", "中文聊天消息", std::string(100000, 'x'), noise(65536), std::string("\0\0\xff\0", 4),
  };
  // Level -1 is zlib's own default and 0 stores without compressing. The limit equals the payload
  // size, so an off-by-one in the limit would show here too.
  for (int level = -1; level <= 9; ++level) {
    for (const std::string& payload : payloads) {
      std::string packed = zlib::deflate(payload, level);
      EXPECT_EQ(zlib::inflate(packed, payload.size()), payload) << "level " << level << " size " << payload.size();
    }
  }
  EXPECT_THROW(zlib::deflate("x", 10), zlib::Error);
  EXPECT_THROW(zlib::deflate("x", -2), zlib::Error);
}

TEST(Zlib, ReadsStreamsFromOtherWriters) {
  // Written out as bytes, so that reading is tested without relying on this wrapper's `deflate`.
  const std::pair<const char*, std::string> cases[] = {
      {"789ccb48cdc9c90700062c0215", "hello"},          // default level
      {"7801010500faff68656c6c6f062c0215", "hello"},    // stored block
      {"789c030000000001", ""},                         // empty payload
  };
  for (const auto& [hex, payload] : cases) EXPECT_EQ(zlib::inflate(fromHex(hex), 100), payload) << hex;
}

TEST(Zlib, CapIsExactAndStopsBombs) {
  const std::string payload = noise(1000);
  const std::string packed = zlib::deflate(payload);
  EXPECT_EQ(zlib::inflate(packed, 1000), payload);
  // One byte below the real size is an error, not a shortened result.
  EXPECT_THROW(zlib::inflate(packed, 999), zlib::Error);
  EXPECT_THROW(zlib::inflate(zlib::deflate("x"), 0), zlib::Error);
  EXPECT_EQ(zlib::inflate(zlib::deflate(""), 0), "");

  const std::string bomb = zlib::deflate(std::string(64 * kMiB, '\0'), 9);
  // Makes sure the input really is tiny beside the 64 MiB it unpacks to, before the 1 MiB limit is
  // tried on it.
  ASSERT_LT(bomb.size(), 100000u);
  EXPECT_THROW(zlib::inflate(bomb, kMiB), zlib::Error);
}

TEST(Zlib, TruncationAtAnyOffsetIsAnError) {
  const std::string packed = zlib::deflate("truncate me anywhere, truncate me anywhere");
  // Covers the empty prefix up to one byte short, so a stream whose data is whole but whose
  // checksum is cut must fail as well.
  for (std::size_t length = 0; length < packed.size(); ++length)
    EXPECT_THROW(zlib::inflate(packed.substr(0, length), kMiB), zlib::Error) << "length " << length;
}

TEST(Zlib, DamagedStreamsAreErrors) {
  const std::string packed = zlib::deflate("checksummed payload, checksummed payload");
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases;
  // A zlib stream ends in a four-byte Adler-32 checksum; flipping one bit in any of those bytes
  // leaves the data readable but the sum wrong.
  for (std::size_t i = packed.size() - 4; i < packed.size(); ++i) {
    std::string bad = packed;
    bad[i] = static_cast<char>(bad[i] ^ 0x01);
    cases.push_back({"checksum byte", bad});
  }
  // Input must end where the stream ends: leftover bytes are refused even if they form a valid
  // second stream.
  cases.push_back({"trailing byte", packed + "x"});
  cases.push_back({"second stream", packed + packed});
  cases.push_back({"gzip header", fromHex("1f8b08000000000000034b4c4a0600c241243503000000")});
  cases.push_back({"raw deflate", fromHex("cb48cdc9c90700")});
  cases.push_back({"preset dictionary", fromHex("78bb0000000000")});
  cases.push_back({"bad header check", fromHex("789dcb48cdc9c90700062c0215")});
  cases.push_back({"reserved block type", fromHex("789c07")});
  cases.push_back({"empty input", ""});
  for (const Case& c : cases) EXPECT_THROW(zlib::inflate(c.bytes, kMiB), zlib::Error) << c.name;
}

}  // namespace
