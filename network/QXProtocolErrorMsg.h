#pragma once
// The client's one answer to a failed reply: the message of its result code,
// and for some codes what the waiting feature would otherwise never do.
#include "runtime/amf/Value.h"

class QXNetworkContext;

class QXProtocolErrorMsg {
 public:
  QXProtocolErrorMsg() = delete;

  static void showErrorMsg(QXNetworkContext& context, const runtime::amf::Value& body);
  // For screens: the network context of the current game context. Throws
  // std::logic_error when the entry application has not made one.
  static void showErrorMsg(const runtime::amf::Value& body);
};
