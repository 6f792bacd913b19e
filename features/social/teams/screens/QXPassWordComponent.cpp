/*
 * Serves two tasks with one confirm button: initializeView decodes a room from the opening data if
 * there is one, and the click handler branches on whether that room is set. The popup clears
 * itself right after sending, without waiting for an answer.
 */
#include "features/social/teams/screens/QXPassWordComponent.h"

#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/RoomFields.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

using runtime::display::TextBox;

QXPassWordComponent::QXPassWordComponent() {
  setAssetId("PasswordPanel");
  setAssetName("PasswordPanel");
}

void QXPassWordComponent::initializeView() {
  QXBaseComponent::initializeView();
  // For [null] the array has one element but it is not an object, so userRoomData_ stays empty and
  // the popup changes the password instead of joining.
  if (data().isArray() && data().size() > 0 && data()[0].isObject()) userRoomData_ = QXRoomInfo::fromValue(data()[0]);
  if (const auto& skin = mainClip()) RoomFields::password(dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_pwd")));
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]room password opened ") + (userRoomData_ ? "to join" : "to change"));
}

void QXPassWordComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  const auto& skin = mainClip();
  if (!skin) return;
  auto* field = dynamic_cast<TextBox*>(TeamSkin::find(*skin, "txt_pwd"));
  if (name == "btn_cancel") {
    if (field) field->setText("");
  } else if (name == "btn_ok") {
    QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
    // Without a manager the popup stays open and keeps the typed text.
    if (rooms == nullptr) return;
    const std::string typed = RoomFields::textOf(field);
    if (userRoomData_) {
      // Replaces any password the room record carried, since the join request is made from the
      // whole record.
      userRoomData_->pwd = typed;
      rooms->sendJoinRoomInfoToServer(*userRoomData_);
    } else {
      rooms->sendUpdatePwdToServer(typed);
    }
    QXCompomentManager::clear(*this);
  }
}
