#pragma once
// Stands where the HTTP tunnel goes until it exists: it queues what it is
// given and reports, as a failed tunnel does, that the connection closed.
#include "network/QXConnection.h"

namespace runtime {
class Loop;
}

class QXUnavailableTunnel final : public QXConnection {
 public:
  explicit QXUnavailableTunnel(runtime::Loop& loop) : loop_(loop) {}

  // Reports the close as its own later event, like a failed connect request.
  void connect(const std::string& host, std::int32_t port) override;
  void send(const QXBytes& payload) override { addSendPackageBuffer(payload); }
  void disConnect() override { destroy(); }

 private:
  runtime::Loop& loop_;
};
