#include "launcher/QXNativeHost.h"

namespace {
// Shared by both programs by design, like the channel.
runtime::storesdk::StoreSdkHost* currentHost = nullptr;
}  // namespace

runtime::storesdk::StoreSdkHost* QXNativeHost::current() { return currentHost; }
void QXNativeHost::set(runtime::storesdk::StoreSdkHost* host) { currentHost = host; }
