#pragma once
// How many requests one client may send: a bucket of `burst` requests that
// refills at `perSecond`. A client that finds it empty floods the server,
// and with a fight's broadcasts every other seat with it: the server drops
// it rather than pile the flood onto the honest players' queues.
#include <cstdint>

class RequestRate {
 public:
  static constexpr std::int32_t kBurst = 200;
  static constexpr std::int32_t kPerSecond = 50;

  // False when the request at `nowMs` is one too many.
  bool take(std::int64_t nowMs);

 private:
  double tokens_ = kBurst;
  std::int64_t lastMs_ = 0;
  bool started_ = false;
};
