#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Adventure, bosses and arena" fills it.
#include "runtime/Log.h"
#include "runtime/amf/Value.h"

class BeatBossInfoManager {
 public:
  BeatBossInfoManager() = default;

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  void onRecvLoginInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[BeatBossInfoManager.onRecvLoginInfo]");
  }
};
