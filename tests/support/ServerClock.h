#pragma once
// A manual device clock for the current context, and the server offset, in a
// pinned zone (Asia/Shanghai unless a test pins another). Make it after the
// context is current.
#include <cstdint>

#include "core/QXDeviceClock.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "tests/support/PinnedZone.h"

namespace testsupport {

class ServerClock {
 public:
  ServerClock() { QXDeviceClock::use(clock); }

  // Device clock at `deviceMs`, server time at `serverMs`.
  void set(std::int64_t deviceMs, std::int64_t serverMs) {
    clock.setWallStart(deviceMs);
    clock.setNow(0);
    QXSession::deltaServerTime() = static_cast<double>(serverMs - deviceMs);
  }
  void set(std::int64_t ms) { set(ms, ms); }

  PinnedZone zone{"Asia/Shanghai"};
  runtime::ManualClock clock;
};

}  // namespace testsupport
