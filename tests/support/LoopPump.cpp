/*
 * Alternates running the loop's pending work with short waits on its Asio context, so what arrives
 * from outside is handled while the caller waits.
 */
#include "tests/support/LoopPump.h"

#include <asio/io_context.hpp>

#include "runtime/Loop.h"

namespace testsupport {

namespace {

void waitOnIo(runtime::Loop& loop) {
  // An io_context that has run out of work stays stopped, and run_one_for would then return at
  // once without waiting.
  loop.io().restart();
  loop.io().run_one_for(std::chrono::milliseconds(2));
}

}  // namespace

bool pumpUntil(runtime::Loop& loop, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    loop.runPending();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    waitOnIo(loop);
  }
}

void pumpFor(runtime::Loop& loop, std::chrono::milliseconds period) {
  const auto deadline = std::chrono::steady_clock::now() + period;
  while (std::chrono::steady_clock::now() < deadline) {
    loop.runPending();
    waitOnIo(loop);
  }
  loop.runPending();
}

}  // namespace testsupport
