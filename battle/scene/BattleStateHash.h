#pragma once
// A 64-bit digest of a battle's state at one tick (FNV-1a over a canonical
// byte stream), the proof that two clients of a fight or two replays of a
// golden battle are in the same state. Numbers go in as their exact bits
// (doubles by their IEEE pattern, with -0 folded into 0), texts with their
// length, so no two different sequences of values feed the same bytes.
// The scene feeds what it holds; each kind of object adds its own fields in
// a fixed order (later features append theirs behind a tag of their own).
// Each tag also opens a named field with a digest of its own, so that two
// states that differ name the first field where they part (`firstDifference`).
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BattleStateHash {
 public:
  // Whether the field digests are kept (`fields`); the whole digest alone
  // costs less.
  enum class Fields { kept, none };
  explicit BattleStateHash(Fields fields = Fields::kept) : keepFields_(fields == Fields::kept) {}

  [[gnu::always_inline]] BattleStateHash& add(std::int64_t n) {
    word(static_cast<std::uint64_t>(n));
    return *this;
  }
  [[gnu::always_inline]] BattleStateHash& add(std::int32_t n) { return add(static_cast<std::int64_t>(n)); }
  [[gnu::always_inline]] BattleStateHash& add(bool b) { return add(static_cast<std::int64_t>(b ? 1 : 0)); }
  [[gnu::always_inline]] BattleStateHash& add(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    word(bits == std::bit_cast<std::uint64_t>(-0.0) ? 0 : bits);  // -0 and 0 are one state
    return *this;
  }
  BattleStateHash& add(std::string_view text);
  // A section name, so that a missing section shifts nothing behind it; it
  // opens the field `name`, which takes every value up to the next tag.
  BattleStateHash& tag(std::string_view name);

  std::uint64_t value() const { return state_ * pending_; }

  // One named field: its digest over the values fed behind its tag.
  struct Field {
    std::string name;
    std::uint64_t digest = 0;
    bool operator==(const Field&) const = default;
  };
  // The fields in the order they were opened (values before the first tag
  // form none); none when they are not kept.
  const std::vector<Field>& fields() const;
  // The name of the first field that differs between two digests' fields
  // (a field only one side has counts as different); empty when all agree.
  static std::string firstDifference(const std::vector<Field>& a, const std::vector<Field>& b);

 private:
  static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
  static constexpr std::uint64_t kPrime = 1099511628211ULL;
  // kPrime to the powers 0 to 8.
  static constexpr std::array<std::uint64_t, 9> kPrimePowers = [] {
    std::array<std::uint64_t, 9> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
      power = p;
      p *= kPrime;
    }
    return powers;
  }();
  // What a whole-only digest owes after three bytes from a word's first one
  // that is not zero went in unconditionally, by the zero bytes below that
  // one: the multiplies of the bytes above the three and the last one's own.
  // From the top byte, two multiplies went in where one was owed, and the
  // factor takes one back: kPrime is odd, so it has an inverse mod 2^64.
  static constexpr std::array<std::uint64_t, 8> kOwedAfterThree = [] {
    std::uint64_t inverse = kPrime;  // each Newton step doubles the correct low bits: 3, 6, ... 96
    for (int i = 0; i < 5; ++i) inverse *= 2 - kPrime * inverse;
    std::array<std::uint64_t, 8> owed{};
    for (std::size_t below = 0; below < 7; ++below) owed[below] = kPrimePowers[6 - below];
    owed[7] = inverse;
    return owed;
  }();
  static_assert(kOwedAfterThree[7] * kPrime == 1);
  // The eight bytes of a number, low first.
  void word(std::uint64_t u);
  // Those of a number above 255.
  void wideWord(std::uint64_t u);
  void bytes(const void* data, std::size_t size);
  // Files the open field's digest with its pending factor applied.
  void closeField() const;

  bool keepFields_;
  // The digests so far, the open field's (filed at its close) and the
  // factor both still owe: the multiply of their last byte that was not
  // zero and those of the zero bytes fed since.
  std::uint64_t state_ = kOffsetBasis;
  std::uint64_t field_ = kOffsetBasis;
  std::uint64_t pending_ = 1;
  mutable std::vector<Field> fields_;
};

// FNV-1a is one multiply per byte in a chain, so the chain is all it costs.
// A zero byte only multiplies ((s ^ 0) * P = s * P), so a run of them is one
// multiply by P^k, folded into the pending factor until the next byte that is
// not zero: the same digest in far fewer steps for small numbers, booleans
// and whole doubles. The multiply of a number's last byte that is not zero
// waits in that factor too, so that one multiply joins it to the next number.
// The whole digest and the open field's run side by side. The adds are
// inlined into the caller's loops, so that these running values stay in
// registers instead of a round trip through memory for every number.
[[gnu::always_inline]] inline void BattleStateHash::word(std::uint64_t u) {
  if (u > 0xff) {
    wideWord(u);
  } else if (u == 0) {
    pending_ *= kPrimePowers[8];  // see wideWord
  } else {  // a boolean or a small count, the commonest numbers: one byte and seven zero bytes
    state_ = (state_ * pending_) ^ u;
    if (keepFields_) [[unlikely]] field_ = (field_ * pending_) ^ u;
    pending_ = kPrimePowers[8];  // the byte's own multiply and the zero bytes'
  }
}

[[gnu::always_inline]] inline void BattleStateHash::wideWord(std::uint64_t u) {
  // Bytes go in low first: the zero bytes below the first other one are owed
  // now, those above the last other one from here on.
  const int below = std::countr_zero(u) / 8;
  const std::uint64_t factor = pending_ * kPrimePowers[static_cast<std::size_t>(below)];
  pending_ = kPrimePowers[static_cast<std::size_t>(std::countl_zero(u) / 8 + 1)];
  u >>= 8 * below;
  std::uint64_t state = (state_ * factor) ^ (u & 0xff);
  if (keepFields_) [[unlikely]] {
    std::uint64_t field = (field_ * factor) ^ (u & 0xff);
    for (u >>= 8; u != 0; u >>= 8) {  // up to the last byte that is not zero
      state = (state * kPrime) ^ (u & 0xff);
      field = (field * kPrime) ^ (u & 0xff);
    }
    field_ = field;
  } else if (u <= 0xffffff) [[likely]] {
    // Most wide numbers span two or three bytes (coordinates, hit points,
    // ticks), and a loop to the last byte that is not zero mispredicts its
    // end on every other one: three bytes go in unconditionally, zero bytes
    // past the span included, and the owed factor counts those.
    state = (state * kPrime) ^ ((u >> 8) & 0xff);
    state = (state * kPrime) ^ ((u >> 16) & 0xff);
    pending_ = kOwedAfterThree[static_cast<std::size_t>(below)];
  } else {
    for (u >>= 8; u != 0; u >>= 8) state = (state * kPrime) ^ (u & 0xff);
  }
  state_ = state;
}
