/*
 * Feeds texts and opens named fields on top of the header's inline adds. Those leave a factor owed
 * in pending_, so code here multiplies it in before it hashes raw bytes or files a field;
 * otherwise the digest would no longer be FNV-1a.
 */
#include "battle/scene/BattleStateHash.h"

#include <algorithm>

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
  // Overwrites the digest and leaves the running values alone, so fields() can be read midway and
  // feeding can go on.
  fields_.back().digest = field_ * pending_;
}

BattleStateHash& BattleStateHash::tag(std::string_view name) {
  // Comes before pending_ is reset, because the closing field still owes that factor too.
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
