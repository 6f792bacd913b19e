#include "battle/scene/BattleStateHash.h"

#include <algorithm>

// FNV-1a is one multiply per byte in a chain, so the chain is all it costs.
// A zero byte only multiplies ((s ^ 0) * P = s * P), so a run of them is one
// multiply by P^k, folded into the pending factor until the next byte that is
// not zero: the same digest in far fewer steps for small numbers, booleans
// and whole doubles. The multiply of a number's last byte that is not zero
// waits in that factor too, so that one multiply joins it to the next number.
// The whole digest and the open field's run side by side.
void BattleStateHash::wideWord(std::uint64_t u) {
  // Bytes go in low first: the zero bytes below the first other one are owed
  // now, those above the last other one from here on.
  const int below = std::countr_zero(u) / 8;
  const std::uint64_t factor = pending_ * kPrimePowers[static_cast<std::size_t>(below)];
  pending_ = kPrimePowers[static_cast<std::size_t>(std::countl_zero(u) / 8 + 1)];
  u >>= 8 * below;
  std::uint64_t state = (state_ * factor) ^ (u & 0xff);
  if (keepFields_) {
    std::uint64_t field = (field_ * factor) ^ (u & 0xff);
    for (u >>= 8; u != 0; u >>= 8) {  // up to the last byte that is not zero
      state = (state * kPrime) ^ (u & 0xff);
      field = (field * kPrime) ^ (u & 0xff);
    }
    field_ = field;
  } else {
    for (u >>= 8; u != 0; u >>= 8) state = (state * kPrime) ^ (u & 0xff);
  }
  state_ = state;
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
  if (keepFields_) field_ = field;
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
  if (keepFields_) {
    if (fields_.capacity() == 0) fields_.reserve(32);  // a scene's digest opens about twenty
    fields_.push_back({std::string(name), kOffsetBasis});
    field_ = kOffsetBasis;
  }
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

BattleStateHash& BattleStateHash::add(std::string_view text) {
  add(static_cast<std::int64_t>(text.size()));
  bytes(text.data(), text.size());
  return *this;
}
