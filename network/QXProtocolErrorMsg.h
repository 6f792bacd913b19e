#pragma once
// The client's one answer to a failed reply: the message of its result code,
// and for some codes what the waiting feature would otherwise never do.
#include "runtime/amf/Value.h"

class QXNetworkContext;

class QXProtocolErrorMsg {
 public:
  QXProtocolErrorMsg() = delete;

  static void showErrorMsg(QXNetworkContext& context, const runtime::amf::Value& body);
};
