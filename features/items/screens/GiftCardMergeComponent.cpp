/*
 * Runs the popup that merges gift cards. Opening it takes the stack from the popup's data and
 * works out the most merges and whether a next card exists; typing or the max button then
 * refreshes the silver cost. The merge button checks the typed count against that limit before
 * sending, so the limit must be set when the view is initialized.
 */
#include "features/items/screens/GiftCardMergeComponent.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/items/QXItemInfo.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemCountField.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
// Null when the skin is not there or lacks the field; the count then reads as 0.
TextBox* countField(const QXComponent& popup) {
  return popup.mainClip() ? SkinParts::field(*popup.mainClip(), "txt_merge_num") : nullptr;
}
}  // namespace

GiftCardMergeComponent::GiftCardMergeComponent() {
  setAssetId(std::string(SKIN_FILE));
  setAssetName(std::string(SKIN));
}

std::int32_t GiftCardMergeComponent::cost(std::int32_t quality, std::int32_t count) {
  return QXFormulaUtil::runFormulaInt("present_compost_silver", {{"type", double(quality)}, {"num", double(count)}});
}

void GiftCardMergeComponent::initializeView() {
  QXBaseComponent::initializeView();
  stack_ = data().isArray() ? WarehouseEntries::stackOf(data()[0], ItemScreenServices::current()) : nullptr;
  const auto& popup = mainClip();
  const auto row = stack_ ? stack_->sundryRow() : nullptr;
  // Without a stack or its row the defaults stay, so hasTarget_ is false and the merge button does
  // nothing.
  if (popup && row) {
    quality_ = row->quality;
    // Whole merges only: 11 cards give 2 and leave 3 over, and fewer than 4 give 0.
    most_ = stack_->num / CARDS_PER_MERGE;
    const auto next = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, row->id + 1);
    hasTarget_ = next != nullptr;
    EnhanceSkin::text(*popup, "txt_init_card", row->name.value_or("") + "x4");
    EnhanceSkin::text(*popup, "txt_merge_card", next ? next->name.value_or("") + "x1" : std::string());
    EnhanceSkin::text(*popup, "txt_item_num", std::to_string(stack_->num));
    TextBox* field = countField(*this);
    ItemCountField::prepare(field, 1);
    if (field) typed_ = field->on(runtime::display::EventType::Change, [this](runtime::display::Event&) { showCost(); });
    showCost();
    runtime::trace(runtime::LogLevel::Info, "[ui]gift card merge " + std::to_string(row->id) + " of " +
                                                std::to_string(stack_->num) + ", at most " + std::to_string(most_) +
                                                (hasTarget_ ? "" : ", no next card"));
  }
  QXCompomentManager::adjustComponentPosition(*this);
}

// Prices whatever is typed, even a count above the most; the limit is checked only on merging.
void GiftCardMergeComponent::showCost() {
  if (mainClip())
    EnhanceSkin::text(*mainClip(), "txt_merge_cost", std::to_string(cost(quality_, ItemCountField::read(countField(*this)))));
}

void GiftCardMergeComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_MERGE_GIFT_CARD);
  } else if (name == "btn_max" && stack_) {
    if (TextBox* field = countField(*this)) field->setText(std::to_string(most_));
    // Called directly so that the cost is right without relying on a change event from setText.
    showCost();
  } else if (name == "btn_merge" && stack_ && hasTarget_) {
    merge();
  }
}

void GiftCardMergeComponent::merge() {
  const std::int32_t count = ItemCountField::read(countField(*this));
  // With 11 cards a typed 3 is refused and the popup stays open. When most_ is 0, every count is
  // refused.
  if (count <= 0 || count > most_) {
    QXScrollMessage::warn(std::string(OUT_OF_RANGE));
    return;
  }
  // The count sent is the number of merges, not of cards: 2 stands for 8 cards used up.
  BattlePanelRequests::send(QXUpwardProtocol::WARRIOR_GIFT_CARD_INTEGRATION,
                            Value::object({{"source_card_id", stack_->templateID}, {"integ_count", count}}));
  QXCompomentManager::close(ComponentType::COMPONENT_MERGE_GIFT_CARD);
}
