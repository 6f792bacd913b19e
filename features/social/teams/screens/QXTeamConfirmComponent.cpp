/*
 * Asks before a member is kicked: the view shows the name from the second data entry in bold, and
 * only a click on btn_ok passes the id from the first entry to the room manager. Both buttons then
 * clear the window without waiting for an answer.
 */
#include "features/social/teams/screens/QXTeamConfirmComponent.h"

#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

QXTeamConfirmComponent::QXTeamConfirmComponent() {
  setAssetId("TeamConfirmPanel");
  setAssetName("TeamConfirmPanel");
}

void QXTeamConfirmComponent::initializeView() {
  QXBaseComponent::initializeView();
  if (const auto& skin = mainClip(); skin && data().isArray() && data().size() > 1)
    TeamSkin::html(*skin, "txt_user_name", QXUiFunction::boldText(data()[1].toText()));
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]kick confirmation for " + data()[0].toText());
}

void QXTeamConfirmComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_ok") {
    if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance(); rooms && data().isArray() && data().size() > 0)
      rooms->sendKickMemberInfo(data()[0].toText());
    // The window goes even when no request was sent, for want of a room manager or of data.
    QXCompomentManager::clear(*this);
  } else if (name == "btn_cancel") {
    QXCompomentManager::clear(*this);
  }
}
