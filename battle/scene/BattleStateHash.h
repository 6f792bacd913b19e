#pragma once
// A 64-bit digest of a battle's state at one tick (FNV-1a over a canonical
// byte stream), the proof that two clients of a fight or two replays of a
// golden battle are in the same state. Numbers go in as their exact bits
// (doubles by their IEEE pattern, with -0 folded into 0), texts with their
// length, so no two different sequences of values feed the same bytes.
// The scene feeds what it holds; each kind of object adds its own fields in
// a fixed order (later features append theirs behind a tag of their own).
#include <cstdint>
#include <string_view>

class BattleStateHash {
 public:
  BattleStateHash& add(std::int64_t n);
  BattleStateHash& add(std::int32_t n) { return add(static_cast<std::int64_t>(n)); }
  BattleStateHash& add(bool b) { return add(static_cast<std::int64_t>(b ? 1 : 0)); }
  BattleStateHash& add(double d);
  BattleStateHash& add(std::string_view text);
  // A section name, so that a missing section shifts nothing behind it.
  BattleStateHash& tag(std::string_view name) { return add(name); }

  std::uint64_t value() const { return state_; }

 private:
  void bytes(const void* data, std::size_t size);
  std::uint64_t state_ = 14695981039346656037ULL;
};
