/*
 * Copies a draw answer's grants into whichever stores the caller passes, each list only when it
 * arrived as an array.
 */
#include "features/social/TreasureRewards.h"

#include "features/account/QXUserInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"

void TreasureRewards::apply(const runtime::amf::Value& answer, QXUserInfo* account, QXLootInfoManager* loots,
                            QXItemInfoManager* items) {
  if (loots && answer["updateLoots"].isArray()) loots->addLoots(answer["updateLoots"]);
  if (items && answer["preference"].isArray()) items->updateItemInfoList(answer["preference"]);
  if (items && answer["updateItems"].isArray()) items->updateItemInfoList(answer["updateItems"]);
  if (account) {
    // Both balances are overwritten without a presence check, so the answer must carry the new
    // totals, not the amounts won.
    account->setGold(answer["gold"].toInt());
    account->setSilver(answer["silver"].toInt());
  }
}
