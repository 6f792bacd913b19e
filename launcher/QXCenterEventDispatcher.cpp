/*
 * Keeps the listeners in one vector in the order they were added and gives each entry a fresh id,
 * so a dispatch can tell an entry from a later one with the same type and owner.
 */
#include "launcher/QXCenterEventDispatcher.h"

#include <algorithm>

QXCenterEventDispatcher& QXCenterEventDispatcher::self() {
  // Shared by both programs by design: the one channel of the process.
  static QXCenterEventDispatcher channel;
  return channel;
}

void QXCenterEventDispatcher::addEventListener(const std::string& type, const void* owner, Listener listener) {
  const bool known = std::any_of(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.type == type && e.owner == owner; });
  if (!known) entries_.push_back(Entry{nextId_++, type, owner, std::move(listener)});
}

void QXCenterEventDispatcher::removeEventListener(const std::string& type, const void* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.type == type && e.owner == owner; });
}

bool QXCenterEventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
}

void QXCenterEventDispatcher::dispatchEvent(const QXAnyDataEvent& event) {
  // Copies are called, so a listener may add or remove entries, its own included, during the loop.
  // If listener 1 removes 2 and adds it again as 3, id 2 is gone and 3 was not collected, so
  // neither runs.
  std::vector<std::pair<unsigned long long, Listener>> due;
  for (const Entry& e : entries_)
    if (e.type == event.type) due.emplace_back(e.id, e.listener);
  for (auto& [id, listener] : due) {
    const bool stillThere =
        std::any_of(entries_.begin(), entries_.end(), [id = id](const Entry& e) { return e.id == id; });
    if (stillThere) listener(event);
  }
}

// nextId_ keeps counting, so an id collected by a running dispatch cannot match an entry added
// after the reset.
void QXCenterEventDispatcher::reset() { entries_.clear(); }
