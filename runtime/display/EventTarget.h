#pragma once
// Listeners by event type, ordered by priority (higher first) and then by the
// order they were added. A listener added while its target dispatches waits for
// the next event; one removed meanwhile is not called again, not even later in
// the same dispatch.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/display/Event.h"

namespace runtime::display {

class EventTarget {
 public:
  using Listener = std::function<void(Event&)>;

  EventTarget() = default;
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;
  virtual ~EventTarget() = default;

  // The registration lasts as long as the returned handle.
  [[nodiscard]] Subscription on(EventType type, Listener listener, int priority = 0);
  bool hasListener(EventType type) const {
    return table_ && (table_->typeMask & (1u << static_cast<unsigned>(type))) != 0;
  }

  // Runs this target's listeners for `event`, whose current target the caller has set.
  void invokeListeners(Event& event);

 private:
  struct Entry {
    std::uint64_t id;
    EventType type;
    int priority;
    Listener fn;
    bool removed = false;
  };
  struct Table {
    std::vector<Entry> entries;  // sorted: priority descending, then id
    std::vector<Entry> pending;  // added during a dispatch
    int depth = 0;
    bool dirty = false;
    std::uint32_t typeMask = 0;
    std::uint64_t nextId = 1;
    void remove(std::uint64_t id);
    void settle();
    void insert(Entry entry);
  };
  std::shared_ptr<Table> table_;
};

}  // namespace runtime::display
