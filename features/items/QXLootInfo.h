#pragma once
// One loot of a player as the server describes it (another player's card,
// the player's own decorated loots): the loot row's id, its altar slot (-1
// while not decorated), its star and refine state.
#include <cstdint>

#include "runtime/amf/Value.h"

struct QXLootInfo {
  std::int32_t lootId = 0;
  std::int32_t pos = -1;
  std::int32_t star = 0;
  std::int32_t lvl = 0;
  std::int32_t countToMerge = 0;
  std::int32_t failureCount = 0;

  static QXLootInfo fromWire(const runtime::amf::Value& object) {
    QXLootInfo loot;
    loot.lootId = object["lootId"].toInt();
    loot.pos = object["pos"].isUndefined() ? -1 : object["pos"].toInt();
    loot.star = object["star"].toInt();
    loot.lvl = object["lvl"].toInt();
    loot.countToMerge = object["countToMerge"].toInt();
    loot.failureCount = object["failureCount"].toInt();
    return loot;
  }
};
