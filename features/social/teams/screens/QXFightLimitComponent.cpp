/*
 * Keeps one popup reachable through a weak reference in a context slot, so opening, looking up and
 * closing agree on which one is showing while the slot itself never keeps it alive. open() puts
 * the popup on the stage first and loads its skin afterwards; the text field can be used once
 * loadCompleteHandler has attached that skin. Clicks then read or empty the field, and a confirmed
 * number goes to the room manager before the popup closes itself.
 */
#include "features/social/teams/screens/QXFightLimitComponent.h"

#include <algorithm>

#include "core/QXContext.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/RoomFields.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Stage.h"
#include "ui/QXUiContext.h"

using runtime::display::TextBox;

namespace {
struct Held {
  std::weak_ptr<QXFightLimitComponent> popup;
};
Held& held() { return QXContext::current().slot<Held>(); }

TextBox* limitField(const QXComponent& popup) {
  const auto& skin = popup.mainClip();
  return skin ? dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_fight_limit")) : nullptr;
}
}  // namespace

void QXFightLimitComponent::open() {
  if (held().popup.lock()) return;
  auto popup = QXComponent::create<QXFightLimitComponent>();
  popup->setName("QXFightLimitComponent");
  popup->setAssetId(std::string(SKIN));
  auto& popUps = QXUiContext::stageOf().popUpManager();
  popUps.addPopUp(popup, true, runtime::display::PopUpChildList::PopUp);
  popUps.centerPopUp(*popup);
  // Recorded before loading starts, so a second open() during the load finds this popup and
  // returns.
  held().popup = popup;
  popup->loadAsset();
}

std::shared_ptr<QXFightLimitComponent> QXFightLimitComponent::current() { return held().popup.lock(); }

void QXFightLimitComponent::loadCompleteHandler() {
  addMainClipByClsRef(SKIN);
  RoomFields::fightLimit(limitField(*this));
  // centerPopUp ran before the skin was attached, so the place is worked out again from the skin's
  // own size.
  if (const auto& skin = mainClip())
    setPosition((runtime::display::kAppWidth - skin->width()) / 2, (runtime::display::kAppHeight - skin->height()) / 2);
  runtime::trace(runtime::LogLevel::Info, "[ui]fight limit popup opened");
}

void QXFightLimitComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_ok") {
    // A typed 0 is sent as 1, and 250 stays 250.
    const std::int32_t limit = std::max(1, RoomFields::wholeNumber(limitField(*this)));
    if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance()) rooms->sendUpdateFightLimitToServer(limit);
    runtime::trace(runtime::LogLevel::Info, "[ui]fight limit sent " + std::to_string(limit));
    close();
  } else if (name == "btn_clear") {
    if (TextBox* field = limitField(*this)) field->setText("");
  } else if (name == "btn_close") {
    close();
  }
}

void QXFightLimitComponent::close() {
  // This strong reference keeps the popup alive while it is taken off the stage. The loop then
  // takes it over, because close() is usually called from the popup's own click handler, which
  // still has to return.
  auto self = std::static_pointer_cast<QXFightLimitComponent>(shared_from_this());
  if (held().popup.lock() == self) held().popup.reset();
  if (stage() != nullptr) stage()->popUpManager().removePopUp(*self);
  if (auto* loop = QXUiContext::current().loop) loop->deferRelease(self);
}
