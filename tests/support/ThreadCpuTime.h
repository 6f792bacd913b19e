#pragma once
// The processor time the calling thread has used. Tests that bound how long
// a piece of work takes measure it with this clock: unlike the wall clock it
// does not grow when other work loads the machine.
#include <time.h>

#include <chrono>

inline std::chrono::nanoseconds threadCpuTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
