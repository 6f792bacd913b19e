#pragma once
// The state the network layer shares across managers for one run, and the
// services it reaches through. Owned by the game's context; a test makes its own.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "network/QXLinkServices.h"
#include "network/QXSendProtector.h"
#include "security/QXProtectionSettings.h"

namespace runtime {
class HttpClient;
class Loop;
}  // namespace runtime
class QXConnection;
class QXFunctionManager;

class QXNetworkContext {
 public:
  QXNetworkContext(runtime::Loop& loop, QXFunctionManager& bus, QXLinkTexts& texts, QXLinkUi& ui);

  runtime::Loop& loop;
  QXFunctionManager& bus;
  QXLinkTexts& texts;
  QXLinkUi& ui;

  // Shared with the server: the protection and the reply scrambling.
  QXProtectionSettings protection;
  // The repeat guard of every packet of every manager.
  QXSendProtector sendProtector;
  // Set by the first fallback to the tunnel; from then on every manager tunnels.
  bool isConnectHttp = false;
  // Reads the configuration switch "traceGameDataPackage"; none reads as off.
  // When on, every request id (but the ping's) and every reply go to the trace.
  std::function<bool()> traceGameDataPackage;
  bool tracing() const { return traceGameDataPackage && traceGameDataPackage(); }
  // The platform adapter's step on a socket's connected event (socket, host, port); none does nothing.
  std::function<void(const std::any& socket, const std::string& host, std::int32_t port)> sendFirstHttpData;
  // The HTTP client of the tunnel links; made on first use when not given.
  std::shared_ptr<runtime::HttpClient> httpClient;
  // Makes a tunnel link in place of the HTTP tunnel (tests).
  std::function<std::shared_ptr<QXConnection>(QXNetworkContext&, const std::string& agentUrl)> makeTunnel;
};
