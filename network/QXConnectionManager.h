#pragma once
// Owns one connection to the game server: picks the transport, falls back
// from the socket to the tunnel after 21 s, announces the link's state on the
// bus and turns each incoming packet into a bus call or an error message.
//
// The fallback needs a tunnel: without an agent address the socket that did
// not connect in 21 s ends in the close key. The run keeps the tunnel only
// while it works: a tunnel that closes before it ever connected drops the
// choice, so a later connect tries the socket again. disConnect ends the
// connect watch too, so an ended link is never replaced behind the caller.
#include <cstdint>
#include <string_view>
#include <memory>
#include <string>

#include "network/QXConnection.h"
#include "runtime/Subscription.h"

namespace runtime {
class Timer;
}
class QXNetSecurity;
class QXNetworkContext;
class QXReceivePackage;

class QXConnectionManager {
 public:
  static constexpr std::string_view CONNECT_SUCCEEDED = "connectServerSucceede";
  static constexpr std::string_view CONNECT_FAILED = "connectServerFailed";
  static constexpr std::string_view CONNECT_CLOSE = "serverConnctionClosed";
  static constexpr std::string_view RECONNECT_SERVER = "reconncetServer";
  static constexpr int MAX_RECONNECT_COUNT = 0;

  explicit QXConnectionManager(QXNetworkContext& context);
  ~QXConnectionManager();
  QXConnectionManager(const QXConnectionManager&) = delete;
  QXConnectionManager& operator=(const QXConnectionManager&) = delete;

  // Makes a new link (ending the previous one) and starts connecting it.
  void connect(const std::string& host, std::int32_t port, const std::string& httpAngentServerURL);
  // Makes a link that was made elsewhere the current one, with the manager's callbacks.
  void useConnection(std::shared_ptr<QXConnection> link);
  // Ends the link without a bus key; nothing happens without a link.
  void disConnect();
  bool isConnected() const;
  std::shared_ptr<QXConnection> getConnection() const { return connection_; }

  std::shared_ptr<QXNetSecurity> getNetSecurity() const { return netSecurity_; }
  void setNetSecurity(std::shared_ptr<QXNetSecurity> netSecurity) { netSecurity_ = std::move(netSecurity); }

  QXNetworkContext& context() { return context_; }
  int reconnectCount() const { return reconnectCount_; }
  bool watchRunning() const { return checkConnectDelayTimer_ != nullptr; }

  // Period of the connect watch, in milliseconds.
  int timeout = 21000;

 private:
  void install(const std::shared_ptr<QXConnection>& link, bool withSecurityError);
  void replaceConnection(std::shared_ptr<QXConnection> link);
  void onConnectSuccess();
  void onConnectClose();
  void onConnectFailed();
  // A frame that cannot be read is logged and skipped; the next frames are read.
  void onReceive(QXReceivePackage& package);
  void onWatch();
  void destroyWatch();
  void fallBackToTunnel();
  std::shared_ptr<QXConnection> makeTunnel();

  QXNetworkContext& context_;
  std::shared_ptr<QXConnection> connection_;
  std::shared_ptr<QXNetSecurity> netSecurity_;
  std::string httpAngentServerURL_;
  int reconnectCount_ = 0;
  // Whether the current link has reported success since it was made.
  bool linkEverConnected_ = false;
  std::unique_ptr<runtime::Timer> checkConnectDelayTimer_;
  runtime::Subscription watchSubscription_;
};
