#pragma once
// When an input of the warrior and princess records last changed. A record
// keeps each formula result and reuses it while the revision stands still;
// every writer of an input (a record's setter, an equipment piece's update,
// the account-wide terms, a participant's fight data, the battle princesses)
// calls touch(). One revision per game context; a record takes it when it is
// made, so that a read costs one load and a compare.
//
// A touch invalidates every record at once. A record then fills its argument
// objects again and calls a formula only where an argument really changed.
#include <cstdint>
#include <memory>

class RecordRevision {
 public:
  std::uint64_t value() const { return value_; }
  void touch() { ++value_; }

  // The revision of the current context.
  static std::shared_ptr<RecordRevision> current();
  static void touchCurrent() { current()->touch(); }

 private:
  // 0 is never current: a result kept at 0 is no result.
  std::uint64_t value_ = 1;
};
