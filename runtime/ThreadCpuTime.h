#pragma once
// The processor time the calling thread has used. Unlike the wall clock it
// does not grow while the thread waits for the processor, so bounds measured
// with it hold alike on a quiet and a loaded machine. A system call (about a
// microsecond): not for every step of a hot loop.
#include <time.h>

#include <chrono>

namespace runtime {

inline std::chrono::nanoseconds threadCpuTime() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace runtime
