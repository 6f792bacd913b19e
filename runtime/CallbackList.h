#pragma once
// The listeners of one runtime event (frames, timer periods). Removing a
// listener takes effect at once, also in the middle of a pass, so a listener
// whose owner is gone is never called; one added during a pass waits for the
// next. Subscriptions stay safe after the list itself is gone.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Subscription.h"

namespace runtime {

class CallbackList {
 public:
  using Callback = std::function<void()>;

  CallbackList() = default;
  ~CallbackList();
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  Subscription add(Callback fn);

  // Calls `invoke(fn)` for every listener present when the pass starts, in the
  // order added. The pass ends early when a callback destroys the list.
  template <class Invoke>
  void forEach(Invoke&& invoke);

 private:
  struct Entry {
    std::uint64_t id;  // 0 once removed during a pass
    Callback fn;
  };
  struct State {
    // A deque keeps a running callback in place when another one is added.
    std::deque<Entry> entries;
    std::uint64_t nextId = 1;
    int passes = 0;
    bool removedInPass = false;
    bool closed = false;
    void remove(std::uint64_t id);
    void endPass();
  };
  struct PassGuard {
    State& state;
    ~PassGuard() { state.endPass(); }
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

template <class Invoke>
void CallbackList::forEach(Invoke&& invoke) {
  const std::shared_ptr<State> state = state_;  // outlives the list if a callback destroys it
  ++state->passes;
  PassGuard guard{*state};
  const std::size_t count = state->entries.size();
  for (std::size_t i = 0; i < count && !state->closed; ++i) {
    const Entry& entry = state->entries[i];
    if (entry.id != 0) invoke(entry.fn);
  }
}

}  // namespace runtime
