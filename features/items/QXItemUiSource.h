/*
 * Adapts two stores, the wish-pool manager and the loot proxy to one UI interface through plain
 * references, so all four must outlive it, and each read reflects their current state.
 */
#pragma once
// The interface framework's view of the player's items: the wish points of
// the wish-pool manager, the altar of the loot manager, the warehouse's
// stacks, and the loot proxy's enshrine request.
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "ui/IUiPlayerItems.h"

class QXItemUiSource final : public IUiPlayerItems {
 public:
  QXItemUiSource(QXLootInfoManager& loots, QXLootInfoProxy& proxy, QXVowPoolAwardInfoManager& vowPool,
                 const QXItemInfoManager& items)
      : loots_(loots), proxy_(proxy), vowPool_(vowPool), items_(items) {}

  std::int32_t princessWishCount() const override { return vowPool_.vowPoolAwardInfo.princessWishCount; }
  // Reading the lists sorts the store in place, so loots_ cannot be const; the result is ordered
  // by quality and type, not by pos.
  std::vector<QXAltarLoot> getDecoratedLoots() const override { return altar(loots_.getDecoratedLoots()); }
  std::vector<QXAltarLoot> getUserLoots() const override { return altar(loots_.userLoots()); }
  // This only sends the request; the store changes when the server's answer arrives.
  void decorateLoot(const AltarSlots& slots) override { proxy_.decorateLoot(slots); }
  // Reads the first matching stack, not a sum: stacks of 99 and 5, in that order, give 99.
  std::int32_t firstStackNum(std::int32_t itemType, std::int32_t templateId) const override {
    const auto stacks = items_.getItemInfosByTemplateId(itemType, templateId);
    return stacks.empty() || !stacks.front() ? 0 : stacks.front()->num;
  }

 private:
  static std::vector<QXAltarLoot> altar(const QXLootInfoManager::Loots& loots) {
    std::vector<QXAltarLoot> out;
    for (const QXLootInfo& loot : loots) out.push_back(QXAltarLoot{loot.lootId, loot.pos});
    return out;
  }

  QXLootInfoManager& loots_;
  QXLootInfoProxy& proxy_;
  QXVowPoolAwardInfoManager& vowPool_;
  const QXItemInfoManager& items_;
};
