#include "battle/scene/BattleStateHash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {
// kPrime to the powers 0 to 8.
constexpr std::array<std::uint64_t, 9> kPrimePowers = [] {
  std::array<std::uint64_t, 9> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 1099511628211ULL;
  }
  return powers;
}();
}  // namespace

// FNV-1a is one multiply per byte in a chain, so the chain is all it costs.
// A zero byte only multiplies ((s ^ 0) * P = s * P), so a run of them is one
// multiply by P^k, folded into the pending factor until the next byte that is
// not zero: the same digest in far fewer steps for small numbers, booleans
// and whole doubles. The whole digest and the open field's run side by side.
void BattleStateHash::word(std::uint64_t u) {
  static_assert(kPrimePowers[1] == kPrime);
  if (u == 0) {
    pending_ *= kPrimePowers[8];
    return;
  }
  const int first = std::countr_zero(u) / 8;  // bytes go in low first
  const int last = 7 - std::countl_zero(u) / 8;
  const std::uint64_t factor = pending_ * kPrimePowers[static_cast<std::size_t>(first)];
  std::uint64_t state = state_ * factor;
  std::uint64_t field = field_ * factor;
  u >>= 8 * first;
  for (int i = first; i <= last; ++i, u >>= 8) {
    const std::uint64_t byte = u & 0xff;
    state = (state ^ byte) * kPrime;
    field = (field ^ byte) * kPrime;
  }
  state_ = state;
  field_ = field;
  pending_ = kPrimePowers[static_cast<std::size_t>(7 - last)];
}

void BattleStateHash::bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t state = state_ * pending_;
  std::uint64_t field = field_ * pending_;
  for (std::size_t i = 0; i < size; ++i) {
    state = (state ^ p[i]) * kPrime;
    field = (field ^ p[i]) * kPrime;
  }
  state_ = state;
  field_ = field;
  pending_ = 1;
}

void BattleStateHash::closeField() const {
  if (fields_.empty()) return;
  fields_.back().digest = field_ * pending_;
}

BattleStateHash& BattleStateHash::tag(std::string_view name) {
  closeField();
  state_ *= pending_;
  pending_ = 1;
  if (fields_.capacity() == 0) fields_.reserve(32);  // a scene's digest opens about twenty
  fields_.push_back({std::string(name), kOffsetBasis});
  field_ = kOffsetBasis;
  return add(name);
}

const std::vector<BattleStateHash::Field>& BattleStateHash::fields() const {
  closeField();
  return fields_;
}

std::string BattleStateHash::firstDifference(const std::vector<Field>& a, const std::vector<Field>& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i].name == b[i].name ? a[i].name : a[i].name + "/" + b[i].name;
  }
  if (a.size() > common) return a[common].name;
  if (b.size() > common) return b[common].name;
  return {};
}

BattleStateHash& BattleStateHash::add(std::int64_t n) {
  word(static_cast<std::uint64_t>(n));
  return *this;
}

BattleStateHash& BattleStateHash::add(double d) {
  if (d == 0) d = 0;  // -0 and 0 are one state
  return add(std::bit_cast<std::int64_t>(d));
}

BattleStateHash& BattleStateHash::add(std::string_view text) {
  add(static_cast<std::int64_t>(text.size()));
  bytes(text.data(), text.size());
  return *this;
}
