#pragma once
// Waits for real transfers (HTTP, loopback peers on other threads) without
// sleeping: steps the loop, then blocks on its I/O for a few ms at most.
#include <chrono>
#include <functional>

namespace runtime {
class Loop;
}

namespace testsupport {

// Steps `loop` until `done` holds; false when it did not within `limit` of real
// time. The limit only ends a test that is broken: a test waits on a condition,
// never on a period, so how fast the machine is changes nothing but how soon
// the condition holds.
bool pumpUntil(runtime::Loop& loop, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(60));

// Steps `loop` for `period` of real time: what is in flight gets that long to arrive.
void pumpFor(runtime::Loop& loop, std::chrono::milliseconds period);

}  // namespace testsupport
