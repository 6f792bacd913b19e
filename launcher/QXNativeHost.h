#pragma once
// Where the store SDK stand-in draws and talks while a program runs: the
// launcher's loop and window first, the game program's once it runs. Shared
// by both programs (libkesh.so); none between the two.
namespace runtime::storesdk {
class StoreSdkHost;
}

class QXNativeHost {
 public:
  static runtime::storesdk::StoreSdkHost* current();
  // The running program's host; null when it ends.
  static void set(runtime::storesdk::StoreSdkHost* host);

  // The host of the running program while the scope lasts.
  class Scope {
   public:
    explicit Scope(runtime::storesdk::StoreSdkHost& host) { set(&host); }
    ~Scope() { set(nullptr); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
};
