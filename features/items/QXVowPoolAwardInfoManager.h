#pragma once
// The wish pool's state of the player. The wish-pool feature fills it; the
// award lists read the wish points.
#include <cstdint>

#include "runtime/Log.h"
#include "runtime/amf/Value.h"

struct QXVowPoolAwardInfo {
  std::int32_t princessWishCount = 0;
  // Wishes bought with gold and with silver (the reward sync sets them).
  std::int32_t vowGold = 0;
  std::int32_t vowSilver = 0;
};

class QXVowPoolAwardInfoManager {
 public:
  QXVowPoolAwardInfoManager() = default;

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  void onRecvVowLoginInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[QXVowPoolAwardInfoManager.onRecvVowLoginInfo]");
  }

  QXVowPoolAwardInfo vowPoolAwardInfo;
};
