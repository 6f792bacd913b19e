/*
 * Keeps a counter that climbs by kRise per kWindowMs, worked out from the injected clock at each
 * question instead of by a timer. The instance methods that answer first call catchUp, which moves
 * windowStart_ and current_ together, so what remains is arithmetic inside one window.
 */
#include "tools/devserver/SeatContest.h"

namespace amf = runtime::amf;

void SeatContest::catchUp() {
  const std::int64_t now = now_();
  if (!started_) {
    started_ = true;
    windowStart_ = now;
  }
  // A question 9000 ms after the start closes two windows: current_ gains 80, and 1000 ms stay
  // counted in the third.
  while (now - windowStart_ >= kWindowMs) {
    windowStart_ += kWindowMs;
    current_ += kRise;
  }
}

amf::Value SeatContest::joinAnswer(std::int32_t watcherCount) {
  catchUp();
  const auto next = static_cast<std::int32_t>(kWindowMs - (now_() - windowStart_));
  // "next": the ms left of the window.
  return amf::Value::object({{"result", 888}, {"current", current_}, {"dummy", current_ + kRise},
                             {"count", watcherCount}, {"next", next}});
}

amf::Value SeatContest::syncPush(std::int32_t watcherCount) {
  catchUp();
  return amf::Value::object({{"result", 888}, {"current", current_}, {"dummy", current_ + kRise}, {"count", watcherCount}});
}

std::int32_t SeatContest::countNow() {
  catchUp();
  return current_ + static_cast<std::int32_t>(kRise * (now_() - windowStart_) / kWindowMs);
}

std::int32_t SeatContest::luckyType(std::int32_t count) {
  const std::int32_t seat = count % kSeats + 1;
  // Longer endings come first, since seat 77 (count 576) also ends in 7.
  if (seat % 1000 == 777) return 3;
  if (seat % 100 == 77) return 2;
  if (seat % 10 == 7) return 1;
  return 0;
}

std::int64_t SeatContest::msToWindowEnd() {
  catchUp();
  return kWindowMs - (now_() - windowStart_);
}
