#pragma once
// The levy's seat counter of the dev server, shared by every player: it
// rises by kRise seats over each kWindowMs window; at the end of a window
// the expected count becomes the start of the next. A levy hits the seat
// the count has reached; a seat number ending in 7, 77 or 777 is lucky
// (types 1, 2, 3).
#include <cstdint>
#include <functional>

#include "runtime/amf/Value.h"

class SeatContest {
 public:
  using NowMs = std::function<std::int64_t()>;
  static constexpr std::int64_t kWindowMs = 4000;
  static constexpr std::int32_t kRise = 40;
  static constexpr std::int32_t kSeats = 500;  // the content's "max_castle_num"

  // The first window starts at the first question.
  SeatContest(NowMs now, std::int32_t start = 100) : now_(std::move(now)), current_(start) {}

  // JOIN_SEAT_CHANNEL's answer, and SEAT_COUNT_SYNCHRONIZED's push after a window ends.
  runtime::amf::Value joinAnswer(std::int32_t watcherCount);
  runtime::amf::Value syncPush(std::int32_t watcherCount);
  // The count reached now (the seat hit by a levy now).
  std::int32_t countNow();
  static std::int32_t luckyType(std::int32_t count);
  // The ms until the current window ends.
  std::int64_t msToWindowEnd();

  // The number of players in the seat channel (the server counts them).
  std::function<std::int32_t()> watchers = [] { return 1; };

 private:
  // Moves the window on to the one that holds now.
  void catchUp();

  NowMs now_;
  std::int32_t current_;
  std::int64_t windowStart_ = 0;
  bool started_ = false;
};
