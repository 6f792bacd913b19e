/*
 * Lets the player choose how many of one goods to buy. The goods row is looked up once from the
 * opening data, and goods_ stays null when that fails, which turns both draw and the click
 * handling into no-ops. A click changes count_ through the pure function step and redraws, or
 * passes goods and count to the shop manager.
 */
#include "features/rewards/screens/QXBuyItemNumComponent.h"

#include <string>

#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/rewards/QXOlympicManager.h"
#include "runtime/Log.h"
#include "runtime/display/Button.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXOlympicShopInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::display::Button;

QXBuyItemNumComponent::QXBuyItemNumComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// The floor of 1 is applied before the limit, so the limit wins when nothing is left. From 1, a
// step of -10 gives -9 and then 1. From 1, a step of 10 with 5 left gives 11, cut to 5. With 0
// left, any step ends at 0 with cut set. With left at -1 the count has no upper bound.
QXBuyItemNumComponent::Step QXBuyItemNumComponent::step(std::int32_t count, std::int32_t by, std::int32_t left) {
  Step out{count + by, false};
  if (out.count <= 0) out.count = 1;
  if (left != -1 && out.count > left) out = {left, true};
  return out;
}

void QXBuyItemNumComponent::initializeView() {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry && registry->olympicShopInfoLoader && data().isArray())
    goods_ = registry->olympicShopInfoLoader->getValue(data()[0].toInt());
  const auto& skin = mainClip();
  if (skin && goods_) {
    if (auto* name = SkinParts::field(*skin, "txt_name")) name->setHtmlText(QXUiFunction::boldText(goods_->name.value_or("")));
    if (auto* head = SkinParts::group(*skin, "loader_head")) {
      UIAssetLoader::load(*head, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ITEM_ASSETS_ID, goods_->assets_id,
                                                                       QXGlobaldef::ASSET_TYPE_GIF));
      SkinParts::quiet(head);
    }
    for (const char* field : {"txt_name", "txt_num", "txt_cost"}) SkinParts::quiet(skin->childByName(field));
  }
  draw();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]buy count shown goods " + std::to_string(goods_ ? goods_->id : 0));
}

// The total is the unit price times the count, so a price of 30 and a count of 11 show 330. A
// count of 0 disables the buy button.
void QXBuyItemNumComponent::draw() {
  const auto& skin = mainClip();
  if (!skin || !goods_) return;
  if (auto* num = SkinParts::field(*skin, "txt_num")) num->setText(std::to_string(count_));
  if (auto* cost = SkinParts::field(*skin, "txt_cost")) cost->setText(std::to_string(goods_->current_price * count_));
  if (auto* buy = dynamic_cast<Button*>(skin->childByName("btn_buy"))) buy->setEnabled(count_ > 0);
}

void QXBuyItemNumComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  QXOlympicManager* manager = QXOlympicManager::current();
  if (!goods_ || manager == nullptr) return;
  std::int32_t by = 0;
  if (name == "btn_add") by = 1;
  else if (name == "btn_reduce") by = -1;
  else if (name == "btn_add_more") by = 10;
  else if (name == "btn_reduce_more") by = -10;
  if (by != 0) {
    // The purchases left are asked for at each step, so the limit follows the manager's present
    // state.
    const Step next = step(count_, by, manager->purchasesLeft(goods_->id));
    count_ = next.count;
    if (next.cut) {
      // count_ already holds the cut value here, so the message names the purchases left.
      const std::string left[] = {std::to_string(count_)};
      QXScrollMessage::warn(QXGlobalFunction::replaceParameters(QXGlobalFunction::getLocalMessage("surplusBuyTimes"), left));
    }
    draw();
    runtime::trace(runtime::LogLevel::Info, "[ui]buy count " + std::to_string(count_));
  } else if (name == "btn_buy" && count_ > 0) {
    // Goods and count are copied to locals before the popup closes, because closing may release
    // this object. Nothing of it is read afterwards, and the shared pointer keeps the goods row
    // alive for the purchase.
    const auto goods = goods_;
    const std::int32_t count = count_;
    QXCompomentManager::close(ComponentType::COMPONENT_BUY_ITEM_NUM);
    manager->buyOlympicGoods(*goods, count);
  }
}
