/*
 * Keeps one bounded queue per type in a map. A type must be added before lines can be stored under
 * it, and lines are shared and const, so readers can hold on to them after they drop out.
 */
#include "features/social/MessageCache.h"

#include <string>

#include "runtime/Log.h"

void MessageCache::addCacheType(std::int32_t type, std::size_t limit) {
  if (tanks_.contains(type))
    runtime::trace(runtime::LogLevel::Error, "[MessageCache]type " + std::to_string(type) + " made again");
  tanks_[type] = Tank{{}, limit};
}

const MessageCache::Lines* MessageCache::getCacheMessages(std::int32_t type) const {
  const auto found = tanks_.find(type);
  return found == tanks_.end() ? nullptr : &found->second.tank;
}

void MessageCache::addMessageToCache(std::int32_t type, std::shared_ptr<const ChatMessage> line) {
  const auto found = tanks_.find(type);
  if (found == tanks_.end()) {
    runtime::trace(runtime::LogLevel::Error, "[MessageCache]no cache of type " + std::to_string(type));
    return;
  }
  // With a limit of 100 and 100 lines held, one is dropped and the new one makes 100 again.
  Tank& tank = found->second;
  while (!tank.tank.empty() && tank.tank.size() >= tank.limit) tank.tank.pop_front();
  // A limit of 0 stores nothing.
  if (tank.limit > 0) tank.tank.push_back(std::move(line));
}
