#include "battle/scene/BattleStateHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The whole digest and the open field's run side by side in registers:
// FNV-1a is one multiply per byte in a chain, so the chain is all it costs.
void BattleStateHash::bytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t state = state_;
  if (fields_.empty()) {
    for (std::size_t i = 0; i < size; ++i) state = (state ^ p[i]) * kPrime;
  } else {
    std::uint64_t field = fields_.back().digest;
    for (std::size_t i = 0; i < size; ++i) {
      state = (state ^ p[i]) * kPrime;
      field = (field ^ p[i]) * kPrime;
    }
    fields_.back().digest = field;
  }
  state_ = state;
}

BattleStateHash& BattleStateHash::tag(std::string_view name) {
  fields_.push_back({std::string(name), kOffsetBasis});
  return add(name);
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
  unsigned char out[8];
  auto u = static_cast<std::uint64_t>(n);
  for (unsigned char& b : out) {
    b = static_cast<unsigned char>(u & 0xff);
    u >>= 8;
  }
  bytes(out, sizeof out);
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
