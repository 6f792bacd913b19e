#include "runtime/display/EventTarget.h"

#include <algorithm>

namespace runtime::display {

void EventTarget::Table::insert(Entry entry) {
  auto at = std::upper_bound(entries.begin(), entries.end(), entry, [](const Entry& a, const Entry& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.id < b.id;
  });
  typeMask |= 1u << static_cast<unsigned>(entry.type);
  entries.insert(at, std::move(entry));
}

void EventTarget::Table::remove(std::uint64_t id) {
  auto pendingAt = std::find_if(pending.begin(), pending.end(), [id](const Entry& e) { return e.id == id; });
  if (pendingAt != pending.end()) {
    pending.erase(pendingAt);
    return;
  }
  auto at = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
  if (at == entries.end() || at->removed) return;
  at->removed = true;
  dirty = true;
  if (depth == 0) settle();
}

// Drops removed entries and takes in the pending ones; only between dispatches,
// so that no listener is destroyed while it runs.
void EventTarget::Table::settle() {
  if (dirty) {
    std::erase_if(entries, [](const Entry& e) { return e.removed; });
    typeMask = 0;
    for (const Entry& e : entries) typeMask |= 1u << static_cast<unsigned>(e.type);
    dirty = false;
  }
  for (Entry& e : pending) insert(std::move(e));
  pending.clear();
}

Subscription EventTarget::on(EventType type, Listener listener, int priority) {
  if (!listener) return {};
  if (!table_) table_ = std::make_shared<Table>();
  const std::uint64_t id = table_->nextId++;
  Entry entry{id, type, priority, std::move(listener)};
  if (table_->depth > 0) {
    table_->pending.push_back(std::move(entry));
  } else {
    table_->insert(std::move(entry));
  }
  return Subscription([weak = std::weak_ptr<Table>(table_), id] {
    if (auto table = weak.lock()) table->remove(id);
  });
}

void EventTarget::invokeListeners(Event& event) {
  if (!hasListener(event.type())) return;
  // Held so that a listener that drops the last owner of this target cannot
  // free the table under the loop.
  std::shared_ptr<Table> table = table_;
  ++table->depth;
  struct Leave {
    Table& t;
    ~Leave() {
      if (--t.depth == 0 && (t.dirty || !t.pending.empty())) t.settle();
    }
  } leave{*table};
  // No entry is inserted while depth > 0, so indexes stay valid.
  for (std::size_t i = 0; i < table->entries.size(); ++i) {
    Entry& entry = table->entries[i];
    if (entry.removed || entry.type != event.type()) continue;
    entry.fn(event);
    if (event.immediateStopped()) break;
  }
}

}  // namespace runtime::display
