#include "runtime/CallbackList.h"

#include <algorithm>
#include <utility>

namespace runtime {

CallbackList::~CallbackList() {
  state_->closed = true;
  if (state_->passes > 0) return;  // the pass running now drops them when it ends
  const std::deque<Entry> dropped = std::move(state_->entries);  // captures may still remove listeners
  state_->entries.clear();
}

Subscription CallbackList::add(Callback fn) {
  const std::uint64_t id = state_->nextId++;
  state_->entries.push_back({id, std::move(fn)});
  return Subscription([weak = std::weak_ptr<State>(state_), id] {
    if (const auto state = weak.lock()) state->remove(id);
  });
}

void CallbackList::State::remove(std::uint64_t id) {
  const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries.end()) return;
  if (passes > 0) {
    it->id = 0;  // it may be the callback running now: it goes when the pass ends
    removedInPass = true;
    return;
  }
  const Callback dropped = std::move(it->fn);  // destroyed last: its captures may remove other listeners
  entries.erase(it);
}

void CallbackList::State::endPass() {
  if (--passes > 0) return;
  if (closed) {
    const std::deque<Entry> dropped = std::move(entries);
    entries.clear();
    return;
  }
  if (!removedInPass) return;
  removedInPass = false;
  std::vector<Callback> dropped;
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->id == 0) {
      dropped.push_back(std::move(it->fn));
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace runtime
