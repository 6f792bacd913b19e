#pragma once
// The launcher-game channel: one dispatcher per process, shared by the
// launcher and the game program (it lives in libkesh.so with the other
// shared statics). The game asks "app_login" and "app_pay"; the launcher
// answers "app_login_result" and "app_pay_result".
//
// A listener is known by its event type and its owner: adding the same pair
// again changes nothing. Dispatching calls the type's listeners at once, in
// the order they were added, before it returns; a listener removed during a
// dispatch is not called later in it, one added during it waits for the next.
// Event thread only.
#include <functional>
#include <string>
#include <vector>

#include "launcher/QXAnyDataEvent.h"

class QXCenterEventDispatcher {
 public:
  using Listener = std::function<void(const QXAnyDataEvent&)>;

  static QXCenterEventDispatcher& self();

  void addEventListener(const std::string& type, const void* owner, Listener listener);
  void removeEventListener(const std::string& type, const void* owner);
  bool hasEventListener(const std::string& type) const;
  void dispatchEvent(const QXAnyDataEvent& event);

  // Every listener gone (tests, a new run).
  void reset();

 private:
  struct Entry {
    unsigned long long id;
    std::string type;
    const void* owner;
    Listener listener;
  };
  std::vector<Entry> entries_;
  unsigned long long nextId_ = 1;
};
