/*
 * Fills a confirmation popup for taking one loot back to level 1 and passes the player's choice to
 * the loot proxy. The loot is read once, in initializeView, and the copy in loot_ then serves the
 * texts, the gold price and the request. Both buttons end in send, the paid one by way of the gold
 * confirmation. Without a loot the clicks do nothing.
 */
#include "features/items/screens/QXLootCleanupComponent.h"

#include <string>

#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/LootEnhanceRules.h"
#include "features/items/screens/WarehouseEntries.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXLootTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"

using runtime::display::Group;
namespace skin = EnhanceSkin;

namespace {

// The formula gets the loot's quality as its one variable; a loot without a template row is priced
// as quality 0.
std::int32_t goldPrice(const QXLootInfo& loot) {
  const auto row = loot.getTemplate();
  return QXFormulaUtil::runFormulaInt("loot_level_clean_cost", {{"loot_quality", double(row ? row->quality : 0)}});
}

}  // namespace

QXLootCleanupComponent::QXLootCleanupComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXLootCleanupComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& popup = mainClip();
  // Data that is not an array leaves loot_ empty; the texts are then not written and onMouseClick
  // returns early.
  loot_ = data().isArray() ? WarehouseEntries::lootOf(data()[0], ItemScreenServices::current()) : std::nullopt;
  if (popup && loot_) {
    for (std::string_view side : {"mc_origin", "mc_result"}) {
      if (Group* part = SkinParts::group(*popup, side)) {
        skin::text(*part, "txt_lvlField", side == "mc_origin" ? std::to_string(loot_->lvl) : std::string("1"));
        skin::lootPicture(*part, "mc_loader", &*loot_);
      }
    }
    const auto refund = LootEnhanceRules::refund(*loot_);
    skin::text(*popup, "txt_silver", std::to_string(refund.normal));
    skin::text(*popup, "txt_ad_silver", std::to_string(refund.advanced));
    skin::text(*popup, "txt_gold_cost", std::to_string(goldPrice(*loot_)));
    runtime::trace(runtime::LogLevel::Info, "[ui]loot cleanup " + std::to_string(loot_->lootId) + " level " +
                                                std::to_string(loot_->lvl) + " refunds " + std::to_string(refund.normal) +
                                                " / " + std::to_string(refund.advanced) + " for " +
                                                std::to_string(goldPrice(*loot_)) + " gold");
  }
  QXCompomentManager::adjustComponentPosition(*this);
}

// Needs loot_ to be set, which onMouseClick checks first. The popup closes even when there is no
// proxy to send to.
void QXLootCleanupComponent::send(bool isGold) {
  if (QXLootInfoProxy* proxy = QXLootInfoProxy::current()) proxy->cleanupLoot(loot_->lootId, isGold);
  QXCompomentManager::close(ComponentType::COMPONENT_LOOT_CLEANUP);
}

void QXLootCleanupComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (!loot_) return;
  if (name == "btn_cleanup") {
    send(false);
  } else if (name == "btn_ad_cleanup") {
    // The price is computed again by the same function as the text shown, so both follow the same
    // formula.
    QXGoldCommonUtil::consumeGold(goldPrice(*loot_), QXGlobalFunction::goldConsumTips(GoldConsumptionType::AD_LOOT_CLEANUP),
                                  [weak = weak_from_this(), this] {
                                    // The confirmation can be answered after this popup is gone,
                                    // so the weak pointer is tested before the captured this is
                                    // used.
                                    if (!weak.expired()) send(true);
                                  });
  }
}
