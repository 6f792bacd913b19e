#pragma once
#include <functional>
#include <utility>

// A timer's callback that may drop or replace itself while it runs (a task
// that removes itself, a timer destroyed from its own firing): the running
// callable is held aside for the call and put back unless it was changed.
template <class Arg>
class QXCallbackSlot {
 public:
  using Fn = std::function<void(Arg&)>;

  void set(Fn fn) {
    fn_ = std::move(fn);
    changed_ = true;
  }
  void reset() {
    fn_ = nullptr;
    changed_ = true;
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }

  void operator()(Arg& arg) {
    if (!fn_) return;
    Restore restore{*this, std::move(fn_)};
    fn_ = nullptr;
    changed_ = false;
    restore.running(arg);
  }

 private:
  struct Restore {
    QXCallbackSlot& slot;
    Fn running;
    ~Restore() {
      if (!slot.changed_) slot.fn_ = std::move(running);
    }
  };

  Fn fn_;
  bool changed_ = false;
};
