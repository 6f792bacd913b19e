#pragma once
// What a card-draw answer (20057, 20152) grants, into the player's stores in
// this order: "updateLoots" to the loots, "preference" and then
// "updateItems" (when present) to the warehouse stacks, and the new gold and
// silver balances to the account. A null store is skipped.
#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXLootInfoManager;
class QXUserInfo;

namespace TreasureRewards {
void apply(const runtime::amf::Value& answer, QXUserInfo* account, QXLootInfoManager* loots, QXItemInfoManager* items);
}
