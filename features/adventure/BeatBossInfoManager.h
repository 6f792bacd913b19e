#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Adventure, bosses and arena" fills it.
#include <cstdint>

#include "core/QXFunctionScope.h"
#include "runtime/Log.h"
#include "runtime/amf/Value.h"

// The world-boss award for now: the answer to BOSS_FIGHT_AWARD (21006) sets
// the award state and hands the award to the reward sync, tips shown.
struct BeatBossFightInfo {
  std::int32_t awardState = 0;
};

class BeatBossInfoManager {
 public:
  BeatBossInfoManager();

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  void onRecvLoginInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[BeatBossInfoManager.onRecvLoginInfo]");
  }
  void onBossFightAward(const runtime::amf::Value& answer);

  BeatBossFightInfo fightInfo;

 private:
  QXFunctionScope bus_;
};
