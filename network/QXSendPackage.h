#pragma once
// One outgoing packet: the 16-bit protocol id and at most one AMF3 body,
// bound to the manager's link and protection at the moment it is begun.
#include <cstdint>
#include <memory>
#include <optional>

#include "network/QXConnection.h"
#include "runtime/amf/Value.h"

class QXConnectionManager;
class QXNetSecurity;
class QXNetworkContext;

class QXSendPackage {
 public:
  static QXSendPackage beginSend(QXConnectionManager& manager);
  // beginSend, writeShort, writeObject when a body is given, endSend; false
  // when the repeat guard dropped the request.
  static bool send(QXConnectionManager& manager, std::int32_t protocolId,
                   const std::optional<runtime::amf::Value>& body = std::nullopt);

  // Runs the repeat guard; writes the id only when it passes.
  void writeShort(std::int32_t protocolId);
  void writeObject(const runtime::amf::Value& value);
  // Protects the payload when the packet has a protection and hands it to the
  // link. Throws std::length_error, sending nothing and drawing nothing, for a
  // payload longer than a frame can carry.
  void endSend();

  bool canSend() const { return canSend_; }
  const QXBytes& payload() const { return byteArray_; }

 private:
  QXSendPackage(QXNetworkContext& context, std::shared_ptr<QXConnection> connection,
                std::shared_ptr<QXNetSecurity> netSecurity);

  QXNetworkContext& context_;
  std::shared_ptr<QXConnection> connection_;
  std::shared_ptr<QXNetSecurity> netSecurity_;
  QXBytes byteArray_;
  bool canSend_ = true;
};
