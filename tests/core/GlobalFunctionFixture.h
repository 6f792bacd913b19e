#pragma once
// A fresh context whose device clock is a manual clock, in a pinned zone.
#include <cstdint>

#include "core/QXDeviceClock.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "tests/support/ContextFixture.h"
#include "tests/support/PinnedZone.h"

class GlobalFunctionFixture : public testsupport::ContextFixture {
 protected:
  GlobalFunctionFixture() { QXDeviceClock::use(clock_); }

  // Device clock at `deviceMs`, server time at `serverMs`.
  void setTimes(std::int64_t deviceMs, std::int64_t serverMs) {
    clock_.setWallStart(deviceMs);
    clock_.setNow(0);
    QXSession::deltaServerTime() = static_cast<double>(serverMs - deviceMs);
  }
  void setServerTime(std::int64_t ms) { setTimes(ms, ms); }

  testsupport::PinnedZone zone_{"Asia/Shanghai"};
  runtime::ManualClock clock_;
};
