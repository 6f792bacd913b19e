/*
 * Runs the popup that sends silver gifts to one warrior. Initialisation finds the record from the
 * id in the data and works out the cards held and the largest count, which is then kept for the
 * popup's lifetime. The button for the maximum writes that limit into the count field, and sending
 * reads the field again and checks it against the same limit.
 */
#include "features/warriors/screens/WarriorSendGiftComponent.h"

#include <string>

#include "features/account/screens/ManorScreenServices.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "features/warriors/screens/WarriorMeetingRules.h"
#include "runtime/Log.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/SkinParts.h"

using SkinParts::field;
namespace rules = WarriorMeetingRules;

WarriorSendGiftComponent::WarriorSendGiftComponent() {
  setAssetId(std::string(SKIN_FILE));
  setAssetName(std::string(SKIN));
}

void WarriorSendGiftComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto* warriors = ManorScreenServices::current().warriors;
  // Without a manager or array data, or if the lookup finds nothing, there is no record; the limit
  // is then 0 and send refuses whatever is typed.
  warrior_ = warriors && data().isArray() ? warriors->getItemByUserWarriorId(data()[0].toInt()) : nullptr;
  const auto row = warrior_ ? warrior_->getTemplate() : nullptr;
  const std::int32_t held = warrior_ ? rules::cardsHeld(*warrior_, ItemScreenServices::current().items) : 0;
  maximum_ = warrior_ ? rules::maxGiftCount(held, *warrior_) : 0;
  if (const auto& skin = mainClip()) {
    const auto card = row ? tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, row->need_preference_id)
                          : nullptr;
    if (auto* name = field(*skin, "txt_item_name")) name->setText(card ? card->name.value_or("") : "");
    if (auto* num = field(*skin, "btn_item_num")) num->setText(std::to_string(held));
    if (auto* count = field(*skin, "txt_send_num")) {
      count->setInput(true);
      // This keeps typed text to digits, but an empty field or too large a number is still
      // possible, so send checks the text itself.
      count->setRestrict("0-9");
      count->setText(held >= 1 ? "1" : "0");
    }
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]send gift popup held " + std::to_string(held) + ", max " +
                                              std::to_string(maximum_));
}

bool WarriorSendGiftComponent::send() {
  auto* count = mainClip() ? field(*mainClip(), "txt_send_num") : nullptr;
  std::int32_t n = 0;
  if (!warrior_ || count == nullptr || !rules::acceptsCount(count->text(), maximum_, n)) {
    QXScrollMessage::warn(std::string(rules::COUNT_OUT_OF_RANGE));
    return false;
  }
  // The false flag marks a silver gift, for which the count matters. The popup closes without
  // waiting for the answer, which WarriorSubPanel picks up in onGift.
  if (QXWarriorInfoProxy* proxy = QXWarriorInfoProxy::current()) proxy->sendGiftToWarrior(warrior_->userWarriorID(), false, n);
  QXCompomentManager::close(ID);
  return true;
}

void WarriorSendGiftComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") return QXCompomentManager::close(ID);
  if (name == "btn_max") {
    if (auto* count = mainClip() ? field(*mainClip(), "txt_send_num") : nullptr) count->setText(std::to_string(maximum_));
  } else if (name == "btn_send") {
    send();
  }
}
