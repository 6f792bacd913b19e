#pragma once
// The state the network layer shares across managers for one run, and the
// services it reaches through. Owned by the game's context; a test makes its own.
#include <functional>
#include <memory>
#include <string>

#include "network/QXLinkServices.h"
#include "network/QXSendProtector.h"
#include "security/QXProtectionSettings.h"

namespace runtime {
class Loop;
}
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
  // The configuration switch "traceGameDataPackage".
  bool traceGameDataPackage = false;
  // Makes a tunnel link; until the HTTP tunnel exists, one that reports its failure.
  std::function<std::shared_ptr<QXConnection>(QXNetworkContext&, const std::string& agentUrl)> makeTunnel;
};
