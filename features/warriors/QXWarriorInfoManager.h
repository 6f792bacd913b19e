#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Warriors and princesses" fills it.
#include "runtime/Log.h"
#include "runtime/amf/Value.h"

class QXWarriorInfoManager {
 public:
  QXWarriorInfoManager() = default;

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  void onRecvLoginWarriorInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[QXWarriorInfoManager.onRecvLoginWarriorInfo]");
  }
};
