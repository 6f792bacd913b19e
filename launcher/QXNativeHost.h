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
};
