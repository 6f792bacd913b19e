#pragma once
// The device clock the game's calendar helpers read. The system clock until
// the entry application hands in the loop's clock; a test hands in a manual one.
#include "runtime/Clock.h"

class QXDeviceClock {
 public:
  // The clock of the current context.
  static const runtime::Clock& get();
  // `clock` must outlive the context or the next use() call.
  static void use(const runtime::Clock& clock);

  const runtime::Clock* clock = nullptr;

 private:
  runtime::SystemClock system_;
};
