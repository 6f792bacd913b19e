#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Items and enhancement" fills it.
#include "runtime/Log.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager {
 public:
  QXItemInfoManager() = default;

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  void onRecvItemInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[QXItemInfoManager.onRecvItemInfo]");
  }
};
