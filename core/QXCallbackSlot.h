#pragma once
#include <functional>
#include <utility>

// A timer's callback that may drop or replace itself while it runs (a task
// that removes itself, a timer destroyed from its own firing): the running
// callable stays where it is until its call returns, and what was set in the
// meantime takes its place then. A call made from inside the running one
// runs what is set at that moment.
template <class Arg>
class QXCallbackSlot {
 public:
  using Fn = std::function<void(Arg&)>;

  void set(Fn fn) {
    if (running_ == 0) {
      fn_ = std::move(fn);
      return;
    }
    next_ = std::move(fn);
    replaced_ = true;
  }
  void reset() { set(nullptr); }
  explicit operator bool() const { return replaced_ ? static_cast<bool>(next_) : static_cast<bool>(fn_); }

  void operator()(Arg& arg) {
    if (replaced_) {
      // Rare: called again after the running call replaced the callable.
      if (Fn copy = next_) copy(arg);
      return;
    }
    if (!fn_) return;
    Running running{*this};
    fn_(arg);
  }

 private:
  struct Running {
    explicit Running(QXCallbackSlot& s) : slot(s) { ++slot.running_; }
    ~Running() {
      if (--slot.running_ > 0 || !slot.replaced_) return;
      slot.fn_ = std::move(slot.next_);
      slot.next_ = nullptr;
      slot.replaced_ = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    QXCallbackSlot& slot;
  };

  Fn fn_;
  Fn next_;
  int running_ = 0;
  bool replaced_ = false;
};
