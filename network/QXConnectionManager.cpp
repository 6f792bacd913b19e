#include "network/QXConnectionManager.h"

#include <any>
#include <vector>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXHttpConnection.h"
#include "network/QXNetworkContext.h"
#include "network/QXProtocolErrorMsg.h"
#include "network/QXReceivePackage.h"
#include "network/QXReplyTrace.h"
#include "network/QXSocketConnection.h"
#include "runtime/Http.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Timer.h"
#include "security/QXNetSecurity.h"

namespace {

// The tunnel choice read from the persistent store at start-up.
bool sessionChoosesTunnel() { return QXContext::hasCurrent() && QXSession::isConnectHttp(); }

}  // namespace

QXConnectionManager::QXConnectionManager(QXNetworkContext& context) : context_(context) {}

QXConnectionManager::~QXConnectionManager() {
  destroyWatch();
  if (connection_) connection_->destroy();
}

void QXConnectionManager::connect(const std::string& host, std::int32_t port,
                                  const std::string& httpAngentServerURL) {
  httpAngentServerURL_ = httpAngentServerURL;
  std::shared_ptr<QXConnection> link;
  if (sessionChoosesTunnel() || context_.isConnectHttp) {
    link = makeTunnel();
    install(link, false);
  } else {
    auto socket = std::make_shared<QXSocketConnection>(context_.loop);
    socket->setFirstDataHook(context_.sendFirstHttpData);
    link = socket;
    install(link, true);
    if (!checkConnectDelayTimer_) {
      checkConnectDelayTimer_ = std::make_unique<runtime::Timer>(context_.loop, timeout);
      watchSubscription_ = checkConnectDelayTimer_->onTimer([this] { onWatch(); });
      checkConnectDelayTimer_->start();
    }
  }
  replaceConnection(link);
  linkEverConnected_ = false;
  // A new connection starts without protection; the login installs a new one.
  netSecurity_.reset();
  link->connect(host, port);
}

void QXConnectionManager::install(const std::shared_ptr<QXConnection>& link, bool withSecurityError) {
  link->addConnectSuccessFun([this](QXConnection&) { onConnectSuccess(); });
  link->addRecvPackageFun([this](QXReceivePackage& package) { onReceive(package); });
  link->addConnectCloseFun([this](QXConnection&) { onConnectClose(); });
  link->addConnectErrorFun([this](QXConnection&) { onConnectFailed(); });
  if (withSecurityError) link->addConnectSecurityErrorFun([this](QXConnection&) { onConnectFailed(); });
}

void QXConnectionManager::replaceConnection(std::shared_ptr<QXConnection> link) {
  if (connection_ && connection_ != link) {
    connection_->destroy();
    // The old link may be the one whose event is running.
    context_.loop.deferRelease(connection_);
  }
  connection_ = std::move(link);
}

void QXConnectionManager::useConnection(std::shared_ptr<QXConnection> link) {
  install(link, true);
  replaceConnection(std::move(link));
}

void QXConnectionManager::disConnect() {
  // An ended link is not replaced by the tunnel later: the watch ends with it.
  destroyWatch();
  if (connection_) connection_->disConnect();
}

bool QXConnectionManager::isConnected() const { return connection_ && connection_->isConnected(); }

void QXConnectionManager::onConnectSuccess() {
  destroyWatch();
  linkEverConnected_ = true;
  reconnectCount_ = 0;
  context_.bus.executeFunction(CONNECT_SUCCEEDED, this);
}

void QXConnectionManager::onConnectClose() {
  destroyWatch();
  // A tunnel that never connected proved no better than the socket: the run's
  // choice of the tunnel is dropped, so that the next connect tries the
  // socket again (a server that comes back is found).
  if (!linkEverConnected_ && std::dynamic_pointer_cast<QXHttpConnection>(connection_)) context_.isConnectHttp = false;
  context_.bus.executeFunction(CONNECT_CLOSE, this);
}

void QXConnectionManager::onConnectFailed() {
  // The watch keeps running: a socket that failed is replaced by the tunnel at 21 s.
  context_.bus.executeFunction(CONNECT_FAILED, this);
}

void QXConnectionManager::onReceive(QXReceivePackage& package) {
  runtime::amf::Value packet;
  try {
    packet = package.readAMF(context_.protection);
  } catch (const QXPackageError& e) {
    // The frame ended where its length said: the link stays in step, and the frames behind it are read.
    runtime::trace(runtime::LogLevel::Error, std::string("[QXConnectionManager] reply skipped: ") + e.what());
    return;
  }
  const std::int32_t protocolId = packet["protocolID"].toInt();
  const runtime::amf::Value& gameData = packet["gameData"];
  if (context_.tracing()) runtime::trace(runtime::LogLevel::Info, replyTraceText(protocolId, gameData));
  if (gameData["result"].toInt() == QXGlobaldef::SOCKET_CORRECT_RESULT) {
    context_.bus.executeFunction(std::to_string(protocolId), gameData);
  } else {
    QXProtocolErrorMsg::showErrorMsg(context_, gameData);
    context_.bus.executeFunction(QXGlobaldef::REPLY_REFUSED, protocolId);
  }
}

void QXConnectionManager::onWatch() {
  if (isConnected()) return destroyWatch();
  checkConnectDelayTimer_->stop();
  checkConnectDelayTimer_->reset();
  // MAX_RECONNECT_COUNT is 0: no socket retry, straight to the tunnel.
  destroyWatch();
  fallBackToTunnel();
}

void QXConnectionManager::destroyWatch() {
  if (!checkConnectDelayTimer_) return;
  checkConnectDelayTimer_->stop();
  watchSubscription_.reset();
  // The watch may be destroyed from inside its own timer event.
  context_.loop.deferRelease(std::shared_ptr<runtime::Timer>(std::move(checkConnectDelayTimer_)));
}

void QXConnectionManager::fallBackToTunnel() {
  auto socket = std::dynamic_pointer_cast<QXSocketConnection>(connection_);
  if (!socket) return;
  if (httpAngentServerURL_.empty()) {
    // No tunnel is configured to fall back to: the socket that did not
    // connect in time is the end of this link, and its listeners are told.
    socket->disConnect();
    context_.bus.executeFunction(CONNECT_CLOSE, this);
    return;
  }
  context_.isConnectHttp = true;
  const std::string host = socket->getServerIP().value_or("");
  const std::int32_t port = socket->getServerPort();
  auto tunnel = makeTunnel();
  install(tunnel, false);
  if (const auto& queued = socket->getSendPackageList()) {
    for (const auto& payload : *queued) tunnel->addSendPackageBuffer(payload);
  }
  replaceConnection(tunnel);
  linkEverConnected_ = false;
  tunnel->connect(host, port);
}

std::shared_ptr<QXConnection> QXConnectionManager::makeTunnel() {
  if (context_.makeTunnel) return context_.makeTunnel(context_, httpAngentServerURL_);
  if (!context_.httpClient) context_.httpClient = std::make_shared<runtime::HttpClient>(context_.loop);
  auto tunnel = std::make_shared<QXHttpConnection>(context_.loop, context_.httpClient);
  tunnel->setServerURL(httpAngentServerURL_);
  return tunnel;
}
