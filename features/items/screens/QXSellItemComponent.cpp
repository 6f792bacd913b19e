/*
 * Shows what selling one warehouse record would bring and sends the sale once it is confirmed.
 * Opening the popup turns the first data entry into a Sale: texts for the skin plus a ready-made
 * request. The request is stored only when both the skin and the record were found, and a
 * confirming click does nothing without it. Sending goes through sendOnce of ItemSendOncePopup.
 */
#include "features/items/screens/QXSellItemComponent.h"

#include <string>

#include "battle/objects/QXEquipmentInfo.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "enum/ItemConst.h"
#include "features/items/QXItemInfo.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;

namespace {

struct Sale {
  std::string name;
  std::int32_t num = 0;
  std::int64_t silver = 0;
  Value request;
};

// A stack's row name and sell price, whichever kind of row it has.
std::pair<std::string, std::int32_t> rowOf(const QXItemInfo& stack) {
  // The first row found wins; a stack with none of the three gives an empty name and price 0.
  if (const auto row = stack.sundryRow()) return {row->name.value_or(""), row->sell_price};
  if (const auto row = stack.soulRow()) return {row->name.value_or(""), row->sell_price};
  if (const auto row = stack.preferenceRow()) return {row->name.value_or(""), row->sell_price};
  return {};
}

std::optional<Sale> saleOf(const Value& entry) {
  const ItemScreenServices& stores = ItemScreenServices::current();
  // pieceOf gives null for an entry that is not equipment, so stacks fall through to the second
  // lookup; an entry that yields neither ends as nullopt.
  if (const auto piece = WarehouseEntries::pieceOf(entry, stores)) {
    return Sale{piece->baseData ? piece->baseData->name.value_or("") : std::string(), 1, piece->totalCost,
                Value::object({{"itemId", piece->userEquipmentId}, {"num", 1}, {"type", ItemConst::ITEM_TYPE_EQUIPMENT}})};
  }
  if (const auto stack = WarehouseEntries::stackOf(entry, stores)) {
    const auto [name, price] = rowOf(*stack);
    // The count is widened before multiplying: 100000 items at 30000 silver make 3000000000, which
    // is beyond a 32-bit integer.
    return Sale{name, stack->num, std::int64_t{stack->num} * price,
                Value::object({{"itemId", stack->templateID}, {"num", stack->num}, {"type", stack->type}})};
  }
  return std::nullopt;
}

}  // namespace

QXSellItemComponent::QXSellItemComponent()
    : ItemSendOncePopup(SKIN_FILE, SKIN, ComponentType::COMPONENT_SELL_ITEM, QXGlobaldef::SELL_ITEM_SUCCEED,
                        QXUpwardProtocol::SELL_ITEMS) {}

void QXSellItemComponent::close() { QXCompomentManager::close(ComponentType::COMPONENT_SELL_ITEM); }

void QXSellItemComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto sale = data().isArray() ? saleOf(data()[0]) : std::nullopt;
  if (const auto& popup = mainClip(); popup && sale) {
    EnhanceSkin::text(*popup, "txt_name", sale->name);
    EnhanceSkin::text(*popup, "txt_num", std::to_string(sale->num));
    EnhanceSkin::text(*popup, "txt_silver", std::to_string(sale->silver));
    // The confirm button works only once this is set; the request keeps the count read at opening,
    // so it matches the figures shown.
    request_ = sale->request;
    runtime::trace(runtime::LogLevel::Info, "[ui]sell " + sale->name + " x" + std::to_string(sale->num) + " for " +
                                                std::to_string(sale->silver) + " silver");
  }
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXSellItemComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_close" || name == "btn_cancelSell") close();
  else if (name == "btn_affirmSell" && request_) sendOnce(*request_);
}
