/*
 * Lets the player choose how many cards of one stack to resolve and shows the pieces this would
 * give. The stack and the pieces per card are fixed when the view is built; typing or the maximum
 * button then changes only the count, and showPieces recomputes the total from the field.
 * Resolving sends the template id and count, then closes the popup without waiting for a reply.
 */
#include "features/items/screens/QXResolveWarriorCardComponent.h"

#include <string>

#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/items/QXItemInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemCountField.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "ui/QXCompomentManager.h"

using runtime::display::TextBox;

namespace {
// The field is looked up at each use rather than stored, and is null when the skin is absent or
// has no such field.
TextBox* resolveCountField(const QXComponent& popup) {
  return popup.mainClip() ? SkinParts::field(*popup.mainClip(), "txt_inputNum") : nullptr;
}
}  // namespace

QXResolveWarriorCardComponent::QXResolveWarriorCardComponent() {
  setAssetId(std::string(SKIN_FILE));
  setAssetName(std::string(SKIN));
}

std::int32_t QXResolveWarriorCardComponent::piecesPerCard(std::int32_t quality) {
  return QXFormulaUtil::runFormulaInt("warrior_split", {{"quality", double(quality)}});
}

void QXResolveWarriorCardComponent::initializeView() {
  QXBaseComponent::initializeView();
  // Without an array, or with an entry that resolves to no stack, stack_ is null: the maximum and
  // resolve buttons then do nothing and only closing works.
  stack_ = data().isArray() ? WarehouseEntries::stackOf(data()[0], ItemScreenServices::current()) : nullptr;
  const auto& popup = mainClip();
  if (popup && stack_) {
    const auto row = stack_->sundryRow();
    // A stack without a template row is priced at quality 0 and shown with an empty name.
    perCard_ = piecesPerCard(row ? row->quality : 0);
    EnhanceSkin::text(*popup, "txt_name", row ? row->name.value_or("") : std::string());
    EnhanceSkin::text(*popup, "txt_currentNum", std::to_string(stack_->num));
    for (std::string_view shown : {"txt_name", "txt_currentNum", "txt_resolve_num"}) SkinParts::quiet(SkinParts::field(*popup, shown));
    TextBox* field = resolveCountField(*this);
    ItemCountField::prepare(field, 1);
    if (field)
      typed_ = field->on(runtime::display::EventType::Change, [this](runtime::display::Event&) {
        // The count is clamped against the stack before the total is drawn, so typing 99 for a
        // stack of 12 does not show the pieces of 99 cards.
        if (stack_) ItemCountField::clamp(resolveCountField(*this), stack_->num);
        showPieces();
      });
    // Drawn once here so the total matches the starting count before anything is typed.
    showPieces();
    runtime::trace(runtime::LogLevel::Info, "[ui]resolve card " + std::to_string(stack_->templateID) + " of " +
                                                std::to_string(stack_->num) + ", " + std::to_string(perCard_) +
                                                " pieces each");
  }
  QXCompomentManager::adjustComponentPosition(*this);
}

// The count is widened to 64 bits before multiplying: 100000 cards at 50000 pieces give
// 5000000000, which a 32-bit product could not hold.
void QXResolveWarriorCardComponent::showPieces() {
  if (mainClip())
    EnhanceSkin::text(*mainClip(), "txt_resolve_num",
                      std::to_string(std::int64_t{ItemCountField::read(resolveCountField(*this))} * perCard_));
}

void QXResolveWarriorCardComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_RESOLVE_WARRIOR_CARD);
  } else if (name == "btn_maxNum" && stack_) {
    if (TextBox* field = resolveCountField(*this)) field->setText(std::to_string(stack_->num));
    // The total is redrawn directly here rather than left to the Change handler.
    showPieces();
  } else if (name == "btn_resolve" && stack_) {
    const std::int32_t count = ItemCountField::read(resolveCountField(*this));
    if (QXItemInfoManager* items = ItemScreenServices::current().items) items->sendResolveItemInfo(stack_->templateID, count);
    QXCompomentManager::close(ComponentType::COMPONENT_RESOLVE_WARRIOR_CARD);
  }
}
