/*
 * Turns the goods id in data()[0] into a shop row, that row's gift_id into a gift row, and the
 * gift's contents into the list a page controller draws. Each lookup depends on the one before, so
 * a failed one leaves an empty list instead of stopping the view. The shop row found while the
 * view is built stays in goods_, and a later click on btn_buy orders from it.
 */
#include "features/rewards/screens/QXItemViewComponent.h"

#include <string>
#include <vector>

#include "battle/objects/UIAssetLoader.h"
#include "features/rewards/QXOlympicManager.h"
#include "runtime/Log.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXOlympicShopInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXPageController.h"
#include "runtime/numbers.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;

QXItemViewComponent::QXItemViewComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

QXItemViewComponent::~QXItemViewComponent() = default;

void QXItemViewComponent::initializeView() {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry && registry->olympicShopInfoLoader && data().isArray())
    goods_ = registry->olympicShopInfoLoader->getValue(data()[0].toInt());
  // goods_ is tested before registry is used, since goods_ is filled in only when the registry
  // exists.
  const auto gift = goods_ && registry->giftLoader ? registry->giftLoader->getValue(goods_->gift_id) : nullptr;
  std::vector<Value> awards;
  if (gift)
    for (const auto& award : QXAwardUtil::getAwardContent(*gift))
      awards.push_back(Value::object({{"type", award.type}, {"count", award.count}, {"source", award.source}}));
  const auto& skin = mainClip();
  // The controller takes shared ownership of the list, so the raw pointer from the skin is turned
  // back into a shared one. The row callback captures nothing and reads only the award it is
  // handed.
  if (Group* list = skin ? SkinParts::group(*skin, "mc_item_list") : nullptr) {
    pages_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                [](Node& item, const Value& award) {
      auto* row = dynamic_cast<Group*>(&item);
      if (row == nullptr) return;
      if (auto* name = SkinParts::field(*row, "txt_award_name"))
        name->setHtmlText("<font color='#7f623f'><b>" + award["type"].toText() + "</b></font>");
      if (auto* count = SkinParts::field(*row, "txt_award_count")) count->setText(award["count"].toText());
      if (auto* icon = SkinParts::group(*row, "loader_award_icon")) UIAssetLoader::load(*icon, award["source"].toText());
    });
    pages_->update(awards);
    SkinParts::quiet(list);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]package view goods " + std::to_string(goods_ ? goods_->id : 0) +
                                              " lists " + std::to_string(awards.size()));
}

void QXItemViewComponent::removeCallBacks() { pages_.reset(); }

void QXItemViewComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  QXOlympicManager* manager = QXOlympicManager::current();
  // Without a shop row or a manager the click does nothing.
  if (targetName(event) == "btn_buy" && goods_ && manager != nullptr) manager->buyOlympicGoods(*goods_, 1);
}
