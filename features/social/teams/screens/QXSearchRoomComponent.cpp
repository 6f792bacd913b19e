/*
 * Finds a room by number in the list the channel manager already holds, so the lookup itself sends
 * nothing to the server. The confirm button and the Enter key both lead to search(), which either
 * leaves the popup open for another try or closes it and hands the room on. The field is looked up
 * in the skin each time and not stored.
 */
#include "features/social/teams/screens/QXSearchRoomComponent.h"

#include "core/QXCoreServices.h"
#include "features/social/teams/QXChannelInfoManager.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/RoomFields.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
// Null when the skin is not there yet or has no such text box; callers check for it.
TextBox* searchField(const QXBaseComponent& popup) {
  const auto& skin = popup.mainClip();
  return skin ? dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_search")) : nullptr;
}
}  // namespace

QXSearchRoomComponent::QXSearchRoomComponent() {
  setAssetId("SearchPanel");
  setAssetName("SearchPanel");
}

void QXSearchRoomComponent::initializeView() {
  QXBaseComponent::initializeView();
  if (TextBox* field = searchField(*this)) {
    field->setInput(true);
    field->setRestrict("0-9");
    // Focus can be set only when the field is on a stage. With it the player can type at once and
    // Enter reaches onKeyboard.
    if (auto* stage = field->stage()) stage->setFocus(field->shared_from_this());
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]room search opened");
}

void QXSearchRoomComponent::search() {
  TextBox* field = searchField(*this);
  const QXChannelInfoManager* channels = QXChannelInfoManager::instance();
  QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  if (field == nullptr || channels == nullptr || rooms == nullptr) return;
  const std::int32_t number = RoomFields::wholeNumber(field);
  // The result is held by value, so it stays valid after the popup is cleared below.
  const std::optional<QXRoomInfo> room = channels->getRoomInfo(number);
  if (!room) {
    QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("serchRoomNotExist"));
    // The popup stays open here, ready for another number.
    field->setText("");
    runtime::trace(runtime::LogLevel::Info, "[ui]room search: no room " + std::to_string(number));
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]room search found room " + std::to_string(number));
  // From here on only locals are used, as the popup is finished.
  QXCompomentManager::clear(*this);
  // The whole room travels as the single array element, which the password popup decodes again and
  // joins with the typed text.
  if (room->hasPassword)
    QXCoreServices::ui().openComponent("componentRoomPassword", "QXPassWordComponent", Value::array({room->toValue()}),
                                       true, "parent");
  else
    rooms->sendJoinRoomInfoToServer(*room);
}

void QXSearchRoomComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_ok") {
    search();
  } else if (name == "btn_cancel") {
    if (TextBox* field = searchField(*this)) field->setText("");
  }
}

void QXSearchRoomComponent::onKeyboard(Event& event) {
  if (event.keyCode() == runtime::display::kKeyEnter) search();
}
