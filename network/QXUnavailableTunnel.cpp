/*
 * Records the address, then reports the close from a posted task that holds only a weak pointer,
 * so a link released before then reports nothing.
 */
#include "network/QXUnavailableTunnel.h"

#include "runtime/Log.h"
#include "runtime/Loop.h"

void QXUnavailableTunnel::connect(const std::string& host, std::int32_t port) {
  QXConnection::connect(host, port);
  std::weak_ptr<QXConnection> weak = weak_from_this();
  loop_.post([this, weak] {
    auto self = weak.lock();
    if (!self) return;
    loop_.dispatch("tunnel connect", [this] {
      runtime::trace(runtime::LogLevel::Error, "[QXUnavailableTunnel] no HTTP tunnel in this build");
      onConnectClose();
    });
  });
}
