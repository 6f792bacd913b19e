#pragma once
// The player's loots. The loot feature fills the list from the login reply
// and its answers; the altar reads the enshrined ones.
#include <vector>

#include "runtime/Log.h"
#include "runtime/amf/Value.h"
#include "ui/IUiPlayerItems.h"

class QXLootInfoManager {
 public:
  QXLootInfoManager() = default;

  // Its share of the merged login reply; until filled, the trace shows the hand-over.
  void onRecLoginLootInfo(const runtime::amf::Value& /*response*/) {
    runtime::trace(runtime::LogLevel::Debug, "[QXLootInfoManager.onRecLoginLootInfo]");
  }

  // The player's loots, at most one per loot row, with their altar slots.
  std::vector<QXAltarLoot> userLoots;

  // The loots whose pos is not -1.
  std::vector<QXAltarLoot> getDecoratedLoots() const {
    std::vector<QXAltarLoot> out;
    for (const auto& loot : userLoots)
      if (loot.pos != -1) out.push_back(loot);
    return out;
  }
};
