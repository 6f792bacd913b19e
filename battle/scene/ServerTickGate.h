#pragma once
// Keeps an online client from passing the ticks our server has closed. Our
// server sends its tick unasked, and by then it has sent every operation it
// stamped below that tick + its least lead (10): up to that tick no record
// can still arrive late. Past it one could (a connection that stalls, a
// client whose clock runs fast), and a late record runs at another tick than
// on the other clients, so the battle clock waits at the last closed tick.
//
// A server that only answers the client's own sync requests never turns the
// gate on: each of its answers meets a request sent before it.
#include <algorithm>
#include <limits>

class ServerTickGate {
 public:
  static constexpr int kLeastLead = 10;

  void syncSent() { ++outstanding_; }
  void serverTick(int tick) {
    if (outstanding_ > 0) {
      --outstanding_;
    } else {
      on_ = true;
    }
    // The server's tick may be any int: the closed tick is held at the last one.
    closed_ = std::max(closed_, static_cast<int>(std::min<long long>(std::numeric_limits<int>::max(),
                                                                      static_cast<long long>(tick) + kLeastLead - 1)));
  }
  bool on() const { return on_; }
  // True when the battle tick `tick` may run.
  bool mayRun(int tick) const { return !on_ || tick <= closed_; }

 private:
  int outstanding_ = 0;
  int closed_ = 0;
  bool on_ = false;
};
