#pragma once
// A fresh context with a manual device clock in a pinned zone.
#include <cstdint>

#include "tests/support/ContextFixture.h"
#include "tests/support/ServerClock.h"

class GlobalFunctionFixture : public testsupport::ContextFixture {
 protected:
  void setTimes(std::int64_t deviceMs, std::int64_t serverMs) { time_.set(deviceMs, serverMs); }
  void setServerTime(std::int64_t ms) { time_.set(ms); }

  testsupport::ServerClock time_;
  runtime::ManualClock& clock_ = time_.clock;
};
