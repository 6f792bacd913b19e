#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Adventure, bosses and arena" fills it.
#include <cstdint>

#include "runtime/Log.h"
#include "runtime/amf/Value.h"

// The player's knight-class record; the reward sync keeps its honour points.
struct QXUserClassInfo {
  std::int32_t honourPoint = 0;
};

class QXClassInfoManager {
 public:
  QXClassInfoManager() = default;

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  void onRecvLoginInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[QXClassInfoManager.onRecvLoginInfo]");
  }

  QXUserClassInfo classInfo;
};
