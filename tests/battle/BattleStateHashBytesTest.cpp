// The state digest takes shortcuts over zero bytes; whatever it is fed, the
// whole digest and every field's must stay plain FNV-1a over the canonical
// bytes (numbers as eight bytes low first, doubles by their bits with -0 as 0,
// texts after their length, a tag's name opening its field), since golden
// battles store them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "battle/scene/BattleStateHash.h"

namespace {

std::uint64_t plainFnv1a(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
  return h;
}

// Feeds the digest, with and without its fields, and keeps the canonical
// bytes beside it, the whole and by field.
struct HashBytesMirror {
  BattleStateHash hash;
  BattleStateHash wholeOnly{BattleStateHash::Fields::none};
  std::string whole;
  std::vector<std::string> fields;

  void append(const std::string& bytes) {
    whole += bytes;
    if (!fields.empty()) fields.back() += bytes;
  }
  static std::string number(std::uint64_t u) {
    std::string out;
    for (int i = 0; i < 8; ++i, u >>= 8) out += static_cast<char>(u & 0xff);
    return out;
  }
  void integer(std::int64_t n) {
    hash.add(n);
    wholeOnly.add(n);
    append(number(static_cast<std::uint64_t>(n)));
  }
  void real(double d) {
    hash.add(d);
    wholeOnly.add(d);
    append(number(std::bit_cast<std::uint64_t>(d == 0 ? 0.0 : d)));
  }
  void text(const std::string& t) {
    hash.add(std::string_view(t));
    wholeOnly.add(std::string_view(t));
    append(number(t.size()) + t);
  }
  void tag(const std::string& name) {
    hash.tag(name);
    wholeOnly.tag(name);
    fields.emplace_back();
    append(number(name.size()) + name);
  }
  void expectPlain() const {
    EXPECT_EQ(hash.value(), plainFnv1a(whole));
    EXPECT_EQ(wholeOnly.value(), plainFnv1a(whole));
    EXPECT_TRUE(wholeOnly.fields().empty());
    ASSERT_EQ(hash.fields().size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(hash.fields()[i].digest, plainFnv1a(fields[i])) << i;
  }
};

TEST(BattleStateHashBytes, EveryKindOfValueDigestsAsItsPlainBytes) {
  ASSERT_EQ(plainFnv1a("a"), 0xaf63dc4c8601ec8cULL);  // the published FNV-1a test vector
  HashBytesMirror m;
  m.expectPlain();  // nothing fed: the offset basis
  m.integer(0);     // before any tag: the whole only
  m.real(-0.0);
  m.expectPlain();
  m.tag("numbers");
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{255}, std::int64_t{256},
                               std::int64_t{0x0100000000000000}, std::int64_t{0x0001000000010000},
                               std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
    m.integer(n);
  m.expectPlain();
  m.tag("doubles");
  for (const double d : {0.0, -0.0, 100.0, 0.1, -26.5, 1e300, std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::quiet_NaN()})
    m.real(d);
  m.expectPlain();
  m.tag("texts");
  m.text("");
  m.text(std::string("\0\0x\0", 4));
  m.text("白雪公主");
  m.tag("empty field");
  m.tag("zeros across fields");
  m.integer(0);
  m.tag("after");
  m.integer(0);
  m.expectPlain();
}

TEST(BattleStateHashBytes, AFixedSeedMixOfZeroRunsDigestsAsItsPlainBytes) {
  std::mt19937_64 random(50);
  HashBytesMirror m;
  for (int step = 0; step < 3000; ++step) {
    // Values of few set bytes, at either end or scattered, so that zero runs cross values and fields.
    std::uint64_t value = random();
    for (int b = 0; b < 8; ++b)
      if (random() % 3 != 0) value &= ~(std::uint64_t{0xff} << (8 * b));
    switch (random() % 6) {
      case 0:
        m.tag("field " + std::to_string(step));
        break;
      case 1:
        m.text(std::string(random() % 4, '\0') + (random() % 2 ? "k" : ""));
        break;
      case 2:
        m.real(std::bit_cast<double>(value));
        break;
      default:
        m.integer(static_cast<std::int64_t>(value));
    }
    if (step % 500 == 0) m.expectPlain();  // reading the digest midway changes nothing after it
  }
  m.expectPlain();
}

TEST(BattleStateHashBytes, EverySpanAtEveryPlaceAndLongZeroRunsDigestAsTheirPlainBytes) {
  // A number's bytes from its first to its last that is not zero, of every
  // length at every place in the word; and long runs of zero numbers across
  // values, texts and tags, read midway or not.
  HashBytesMirror m;
  m.tag("spans");
  for (int below = 0; below < 8; ++below)
    for (int span = 1; below + span <= 8; ++span) {
      const std::uint64_t ends = (std::uint64_t{0x81} << (8 * below)) | (std::uint64_t{0x7f} << (8 * (below + span - 1)));
      m.integer(static_cast<std::int64_t>(ends));
      m.integer(1);  // a small number right behind: it takes the owed factor as it stands
      m.integer(static_cast<std::int64_t>(ends));
      m.integer(0);
    }
  m.expectPlain();
  for (const int run : {31, 32, 33, 63, 64, 65, 200}) {
    m.tag("zeros " + std::to_string(run));
    for (int i = 0; i < run; ++i) m.integer(0);
    m.integer(0x2a00);
    for (int i = 0; i < run; ++i) m.real(-0.0);
    m.text("k");
    for (int i = 0; i < run; ++i) m.integer(0);
    if (run == 64) m.expectPlain();
  }
  for (int i = 0; i < 40; ++i) m.integer(0);  // a run still open when the digest is read
  m.expectPlain();
}

}  // namespace
