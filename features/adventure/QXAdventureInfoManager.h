#pragma once
// The last tollgate details the server gave, per tollgate key (the recent
// clearance answer). A player-data manager made first of the registry's.
#include <cstdint>
#include <map>
#include <optional>

#include "features/adventure/QXTollgateBaseInfo.h"

class QXAdventureInfoManager {
 public:
  QXAdventureInfoManager() = default;

  std::optional<QXTollgateBaseInfo> getRecentTollgateInfo(std::int32_t tollgateId) const {
    const auto found = recentTollgateDic.find(tollgateId);
    if (found == recentTollgateDic.end()) return std::nullopt;
    return found->second;
  }
  // Replaces an older record of the same tollgateId.
  void addRecentTollgateInfo(const QXTollgateBaseInfo& info) { recentTollgateDic[info.tollgateId] = info; }

 private:
  std::map<std::int32_t, QXTollgateBaseInfo> recentTollgateDic;
};
