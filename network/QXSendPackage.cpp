/*
 * Builds one outgoing packet and hands it to the manager's link. The calls must come in the order
 * writeShort, writeObject, endSend, since bytes are appended as they are written and the guard's
 * verdict is taken in writeShort. That verdict stays in canSend_: after a refusal writeObject adds
 * nothing and endSend only logs.
 */
#include "network/QXSendPackage.h"

#include <stdexcept>
#include <string>

#include "core/LOGGER.h"
#include "network/QXConnectionManager.h"
#include "network/QXNetworkContext.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/amf/Amf3.h"
#include "security/QXNetSecurity.h"

QXSendPackage::QXSendPackage(QXNetworkContext& context, std::shared_ptr<QXConnection> connection,
                             std::shared_ptr<QXNetSecurity> netSecurity)
    : context_(context), connection_(std::move(connection)), netSecurity_(std::move(netSecurity)) {}

QXSendPackage QXSendPackage::beginSend(QXConnectionManager& manager) {
  return QXSendPackage(manager.context(), manager.getConnection(), manager.getNetSecurity());
}

bool QXSendPackage::send(QXConnectionManager& manager, std::int32_t protocolId,
                         const std::optional<runtime::amf::Value>& body) {
  auto package = beginSend(manager);
  package.writeShort(protocolId);
  if (body) package.writeObject(*body);
  package.endSend();
  // True means only that the guard let the packet pass; it is also returned when endSend dropped
  // it for want of a link.
  return package.canSend();
}

void QXSendPackage::writeShort(std::int32_t protocolId) {
  // The guard notes the time here, before anything is sent, so a packet that endSend drops still
  // blocks its id. After an accepted send at 1000 ms, one at 1299 is refused and one at 1300
  // passes.
  canSend_ = context_.sendProtector.protect(protocolId, context_.loop.nowMs());
  if (!canSend_) return;
  const auto wire = static_cast<std::uint16_t>(protocolId);
  // High byte first: id 258 goes out as 1, 2. Only the low 16 bits are sent, while the guard
  // compares the full id.
  byteArray_.push_back(static_cast<std::uint8_t>(wire >> 8));
  byteArray_.push_back(static_cast<std::uint8_t>(wire & 0xFF));
  if (protocolId != QXUpwardProtocol::PING && context_.tracing())
    runtime::trace(runtime::LogLevel::Info,
                   "[QXSendPackage.writeShort]send request to server, protocolID =" + std::to_string(protocolId));
}

void QXSendPackage::writeObject(const runtime::amf::Value& value) {
  if (!canSend_) return;
  const std::string encoded = runtime::amf::encode(value);
  byteArray_.insert(byteArray_.end(), encoded.begin(), encoded.end());
}

void QXSendPackage::endSend() {
  if (!canSend_) {
    LOGGER_WARN("[QXSendPackage.endSend] you sent message too frequently!");
    return;
  }
  if (!connection_) {
    runtime::trace(runtime::LogLevel::Error, "[QXSendPackage.endSend] the manager was never connected; packet dropped");
    return;
  }
  // A copy, so payload() keeps returning the unprotected bytes.
  QXBytes payload = byteArray_;
  if (netSecurity_) {
    // A refused packet must not consume a draw: the server counts only what it receives.
    const QXRandomSeed before = netSecurity_->randomSeed();
    payload = netSecurity_->encoding(byteArray_);
    if (payload.size() > QXConnection::MAX_PAYLOAD_LENGTH) netSecurity_->randomSeed() = before;
  }
  // Checked after protection, on the bytes that would really be sent; a payload of exactly the
  // maximum length passes.
  if (payload.size() > QXConnection::MAX_PAYLOAD_LENGTH) {
    const std::string what = "[QXSendPackage.endSend] payload of " + std::to_string(payload.size()) +
                             " bytes is longer than a frame carries; not sent";
    runtime::trace(runtime::LogLevel::Error, what);
    throw std::length_error(what);
  }
  connection_->send(payload);
}
