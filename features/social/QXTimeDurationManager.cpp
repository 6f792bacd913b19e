/*
 * Keeps a sliding window of send times for each key in the current context: canGoToNext only reads
 * it and addTimePoint moves it on.
 */
#include "features/social/QXTimeDurationManager.h"

#include <deque>
#include <map>

#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "runtime/Loop.h"

namespace {
struct Record {
  std::int64_t wordInterval = 0;
  std::size_t wordLength = 0;
  std::deque<std::int64_t> wordDurations;  // oldest first
};
struct Records {
  std::map<std::int32_t, Record> byKey;
};
std::map<std::int32_t, Record>& records() { return QXContext::current().slot<Records>().byKey; }
std::int64_t now() { return QXCoreServices::loop().nowMs(); }
}  // namespace

void QXTimeDurationManager::registerTimeDuration(std::int32_t key, std::int64_t intervalMs, std::int32_t count) {
  // A negative count is stored as 0, since the cast to an unsigned size would turn it into a huge
  // limit.
  records().try_emplace(key, Record{intervalMs, static_cast<std::size_t>(count > 0 ? count : 0), {}});
}

void QXTimeDurationManager::unRegisterTimeDuration(std::int32_t key) { records().erase(key); }

bool QXTimeDurationManager::canGoToNext(std::int32_t key) {
  const auto found = records().find(key);
  if (found == records().end()) return false;
  const Record& record = found->second;
  if (record.wordDurations.size() < record.wordLength) return true;
  // With count 3, interval 5000 and times 1000, 2000, 4000, a send at 6000 is refused and one at
  // 6001 passes. The queue is empty here only for count 0, which sets no limit.
  return record.wordDurations.empty() || now() - record.wordDurations.front() > record.wordInterval;
}

void QXTimeDurationManager::addTimePoint(std::int32_t key) {
  const auto found = records().find(key);
  if (found == records().end()) return;
  Record& record = found->second;
  if (record.wordLength == 0) return;
  if (record.wordDurations.size() >= record.wordLength) record.wordDurations.pop_front();
  record.wordDurations.push_back(now());
}
