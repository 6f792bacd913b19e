/*
 * Tokens refill by elapsed time at each call: 100 ms add 5, and the bucket never exceeds kBurst.
 */
#include "tools/devserver/RequestRate.h"

#include <algorithm>

bool RequestRate::take(std::int64_t nowMs) {
  if (!started_) {
    started_ = true;
    lastMs_ = nowMs;
  } else if (nowMs > lastMs_) {
    tokens_ = std::min<double>(kBurst, tokens_ + static_cast<double>(nowMs - lastMs_) * kPerSecond / 1000.0);
    lastMs_ = nowMs;
  }
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}
