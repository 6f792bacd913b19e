#pragma once
// The per-key send limit of the chat screens: a key allows `count` sends
// within any window of `interval` ms. A caller asks canGoToNext and, only
// after it really sent, calls addTimePoint. The first registration of a key
// wins; a key without a record never passes. Times are the loop's
// monotonic ms.
#include <cstdint>

namespace QXTimeDurationManager {

void registerTimeDuration(std::int32_t key, std::int64_t intervalMs, std::int32_t count);
void unRegisterTimeDuration(std::int32_t key);
// Fewer than `count` times held, or more than `interval` ms (strictly) since the oldest.
bool canGoToNext(std::int32_t key);
void addTimePoint(std::int32_t key);

}  // namespace QXTimeDurationManager
