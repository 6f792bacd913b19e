/*
 * Lets the player choose how many cards of one stack to use and sends that count. The stack is
 * looked up once, at opening, and kept in stack_ for the clicks that follow. A use goes from the
 * typed text through the refusal of empty or 0 and the clamp to the stack's count; experience
 * cards then pass checkExp, which sends, refuses or asks first. Every path that uses cards ends in
 * send, and so in sendOnce.
 */
#include "features/items/screens/QXUseItemComponent.h"

#include <string>

#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/ItemConst.h"
#include "features/account/QXUserInfo.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/items/QXItemInfo.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/ItemCountField.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiTexts.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
TextBox* useCountField(const QXComponent& popup) {
  return popup.mainClip() ? SkinParts::field(*popup.mainClip(), "txt_inputNum") : nullptr;
}
}  // namespace

QXUseItemComponent::QXUseItemComponent()
    : ItemSendOncePopup(SKIN_FILE, SKIN, ComponentType::COMPONENT_USE_ITEM, QXGlobaldef::USE_ITEM_SUCCEED,
                        QXUpwardProtocol::USE_ITEMS) {}

void QXUseItemComponent::close() { QXCompomentManager::close(ComponentType::COMPONENT_USE_ITEM); }

QXUseItemComponent::ExpCheck QXUseItemComponent::checkExp(std::int32_t crystalExp, std::int32_t expLimit,
                                                          std::int64_t added) {
  // With a limit of 1000: at 1000 the use is refused; at 900, adding 100 lands exactly on the
  // limit and is sent, while adding 101 asks first. The sum is 64-bit, so it does not wrap where a
  // 32-bit one would.
  if (crystalExp == expLimit) return ExpCheck::Refuse;
  return std::int64_t{crystalExp} + added > expLimit ? ExpCheck::Ask : ExpCheck::Send;
}

std::int32_t QXUseItemComponent::cardExp(std::int32_t manorLv, std::int32_t effectValue) {
  return QXFormulaUtil::runFormulaInt("magic_card_exp", {{"manor_lv", double(manorLv)}, {"effect_value", double(effectValue)}});
}

void QXUseItemComponent::initializeView() {
  QXBaseComponent::initializeView();
  stack_ = data().isArray() ? WarehouseEntries::stackOf(data()[0], ItemScreenServices::current()) : nullptr;
  const auto& popup = mainClip();
  if (popup && stack_) {
    const auto row = stack_->sundryRow();
    EnhanceSkin::text(*popup, "txt_name", row ? row->name.value_or("") : std::string());
    EnhanceSkin::text(*popup, "txt_currentNum", std::to_string(stack_->num));
    TextBox* field = useCountField(*this);
    ItemCountField::prepare(field, 1);
    if (field)
      typed_ = field->on(runtime::display::EventType::Change, [this](runtime::display::Event&) {
        // The field is looked up anew on each change rather than captured, so the listener holds
        // no pointer into the skin.
        if (stack_) ItemCountField::clamp(useCountField(*this), stack_->num);
      });
    runtime::trace(runtime::LogLevel::Info, "[ui]use item " + std::to_string(stack_->templateID) + " of " +
                                                std::to_string(stack_->num));
  }
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXUseItemComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    // Tested before the stack, so a popup whose stack was not found can still be closed.
    close();
  } else if (!stack_) {
    return;
  } else if (name == "btn_maxNum") {
    if (TextBox* field = useCountField(*this)) field->setText(std::to_string(stack_->num));
  } else if (name == "btn_useItem") {
    use();
  }
}

void QXUseItemComponent::use() {
  // The raw text is judged before the clamp, so an empty field or 0 brings a warning instead of
  // being adjusted to some count.
  const std::string typed = ItemCountField::text(useCountField(*this));
  if (typed.empty() || typed == "0") {
    QXScrollMessage::warn(QXUiTexts::localMessage("useCount"));
    return;
  }
  const std::int32_t count = ItemCountField::clamp(useCountField(*this), stack_->num);
  const auto row = stack_->sundryRow();
  const QXUserInfo* account = ManorScreenServices::current().account;
  // Only experience cards need the limit check; a missing row or account also skips it and sends
  // at once.
  if (!row || row->type != ItemConst::ITEM_TYPE_WARRIOR_EXP_CARD || account == nullptr) return send(count);
  const std::int64_t added = std::int64_t{cardExp(account->manorLvl, row->effect_value)} * count;
  switch (checkExp(account->crystalExp, account->expLimit, added)) {
    case ExpCheck::Refuse:
      QXScrollMessage::warn(QXUiTexts::localMessage("notCanUseExpCard"));
      return;
    case ExpCheck::Ask:
      QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXUiTexts::localMessage("prompt"), QXUiTexts::localMessage("enoughExp"),
                             [weak = weak_from_this(), this, count](int code) {
                               if (code == QXAlert::YES && !weak.expired()) send(count);
                             });
      return;
    case ExpCheck::Send: send(count);
  }
}

void QXUseItemComponent::send(std::int32_t count) {
  sendOnce(Value::object({{"itemId", stack_->templateID}, {"useNum", count}}));
}
