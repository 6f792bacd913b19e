#pragma once
// The loot requests. For now: enshrining (the altar's five slots sent in
// order, -1 for an empty one); the answer is handled by the loot feature.
#include "ui/IUiPlayerItems.h"

class QXLootInfoProxy {
 public:
  QXLootInfoProxy() = default;

  // DECORATE_LOOT with "newLootRack": the slots' loot ids in slot order.
  void decorateLoot(const IUiPlayerItems::AltarSlots& slots);
};
