#pragma once
// Bounded lists of received lines by type: a full list drops its oldest
// line before a new one is appended. Adding to a type without a list only
// logs.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "features/social/ChatMessage.h"

class MessageCache {
 public:
  using Lines = std::deque<std::shared_ptr<const ChatMessage>>;

  // A type that already has a list gets a new empty one all the same.
  void addCacheType(std::int32_t type, std::size_t limit);
  // The list, or null for a type without one.
  const Lines* getCacheMessages(std::int32_t type) const;
  void addMessageToCache(std::int32_t type, std::shared_ptr<const ChatMessage> line);

 private:
  struct Tank {
    Lines tank;
    std::size_t limit = 0;
  };
  std::map<std::int32_t, Tank> tanks_;
};
