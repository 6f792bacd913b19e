/*
 * Keeps a link's address, callbacks and early packets, and builds outgoing frames. The connect,
 * disConnect and send here transmit nothing; a transport overrides them and reports its events
 * through the protected methods. Because destroy drops the callbacks, whatever the owner must hear
 * has to be reported before it.
 */
#include "network/QXConnection.h"

#include <stdexcept>
#include <utility>

#include "runtime/Log.h"

void QXConnection::connect(const std::string& host, std::int32_t port) {
  serverIP_ = host;
  serverPort_ = port;
}

void QXConnection::disConnect() { runtime::trace(runtime::LogLevel::Debug, "[QXConnection.disConnect]"); }

void QXConnection::send(const QXBytes&) { runtime::trace(runtime::LogLevel::Debug, "[QXConnection.send]"); }

void QXConnection::destroy() {
  packageBufferList_.reset();
  serverIP_.reset();
  serverPort_ = 0;
  connectSuccessFun_ = nullptr;
  connectIOErrorFun_ = nullptr;
  recvPackageFun_ = nullptr;
  connectCloseFun_ = nullptr;
  connectSecurityErrorFun_ = nullptr;
}

void QXConnection::closeForBadInput(const std::string& why) {
  runtime::trace(runtime::LogLevel::Error, "[QXConnection] closing the link: " + why);
  // The close handler may release the owner's last reference; this one keeps the object alive
  // through destroy.
  auto keep = shared_from_this();
  onConnectClose();
  destroy();
}

void QXConnection::addSendPackageBuffer(const QXBytes& buffer) {
  if (!packageBufferList_) packageBufferList_.emplace();
  packageBufferList_->push_back(buffer);
}

QXBytes QXConnection::frameOf(const QXBytes& payload) {
  if (payload.size() > MAX_PAYLOAD_LENGTH)
    throw std::length_error("payload of " + std::to_string(payload.size()) + " bytes does not fit a frame");
  // The flag byte counts too: a 300-byte payload gives 301, sent as 01 2D and then 00. The largest
  // payload gives 32767, the top of a signed 16-bit value.
  const auto length = static_cast<std::uint16_t>(payload.size() + 1);
  QXBytes frame;
  frame.reserve(payload.size() + 3);
  frame.push_back(static_cast<std::uint8_t>(length >> 8));
  frame.push_back(static_cast<std::uint8_t>(length & 0xFF));
  frame.push_back(0);
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

void QXConnection::onConnectSuccess() {
  // The queue goes out before anything a success handler sends.
  if (auto queued = std::exchange(packageBufferList_, std::nullopt)) {
    // The list was moved out first, so a payload that send queues again lands in a new list, not
    // in the one being walked.
    for (const auto& payload : *queued) send(payload);
  }
  if (auto fn = connectSuccessFun_) fn(*this);
}

void QXConnection::onConnectClose() {
  // Calls a copy, since the handler may destroy the link and so clear the member while it runs.
  if (auto fn = connectCloseFun_) fn(*this);
}

void QXConnection::onConnectSecurityError() {
  if (auto fn = connectSecurityErrorFun_) fn(*this);
}

void QXConnection::onConnectIOErrorFun() {
  if (auto fn = connectIOErrorFun_) fn(*this);
}

void QXConnection::executeRecevPackage(QXReceivePackage& package) {
  if (auto fn = recvPackageFun_) fn(package);
}
