/*
 * Fills in the player box for the shared mail box panel: which mails to list, which bus keys to
 * use, what an opened mail shows and how a reply starts. Mails come from the current
 * QXEmailManager; the sender of the mail opened last is held in replyTo_ until the reply button is
 * clicked.
 */
#include "features/social/screens/QXPlayerEmailSubPanel.h"

#include "core/QXGlobaldef.h"
#include "features/account/hud/HudMenu.h"
#include "features/social/mail/QXEmailManager.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;

namespace {
// mails() returns a reference, so the case without a manager needs an empty list that outlives the
// call.
const std::vector<EmailInfo> kNone;
}

std::string QXPlayerEmailSubPanel::preview(std::string_view content) {
  // The dots are added whatever the length: "Good morning" gives "Good m..." and "Hi" gives
  // "Hi...".
  return std::string(runtime::utf16Prefix(content, PREVIEW_UNITS)) + "...";
}

const std::vector<EmailInfo>& QXPlayerEmailSubPanel::mails() const {
  const QXEmailManager* mail = QXEmailManager::current();
  return mail ? mail->getPlayerEmails() : kNone;
}

std::int32_t QXPlayerEmailSubPanel::boxType() const { return QXEmailManager::PLAYER_BOX; }
std::string_view QXPlayerEmailSubPanel::reloadKey() const { return QXGlobaldef::UPDATE_PALYER_EMAIL; }
std::string_view QXPlayerEmailSubPanel::redrawKey() const { return QXGlobaldef::REFERSH_PLAYER_EMAIL; }

void QXPlayerEmailSubPanel::showOpenMail(const EmailInfo& mail) {
  // Starts from a fresh recipient so that nothing of the previously opened mail carries over.
  replyTo_ = QXAddUserInfo{};
  replyTo_.id = mail.senderId;
  replyTo_.name = mail.sender;
  if (mail.unread())
    if (QXEmailManager* manager = QXEmailManager::current()) manager->sendReadMailInfo(mail.id);
  if (runtime::display::Group* view = openView()) {
    sociatyfields::showText(*view, "txt_email_sender", mail.sender);
    sociatyfields::showText(*view, "txt_send_time", mail.sendTime);
    sociatyfields::showText(*view, "txt_show_content", mail.content);
  }
}

void QXPlayerEmailSubPanel::onOtherClick(std::string_view name, Event&) {
  if (name != "btn_reply") return;
  runtime::trace(runtime::LogLevel::Info, "[ui]mail reply to " + replyTo_.id);
  // Built before the close, since replyTo_ belongs to a page of the window being closed. The 2 is
  // the tab number that QXEmailTabPanel reads first, the recipient the data it passes to that
  // tab's page.
  const Value data = Value::array({Value(2), replyTo_.toValue()});
  QXCompomentManager::close(QXEmailManager::COMPONENT_EMAIL);
  HudMenu::openScreen(QXEmailManager::COMPONENT_EMAIL, "QXEmailTabPanel", data);
}
