#include "features/social/screens/QXPlayerEmailSubPanel.h"

#include "core/QXGlobaldef.h"
#include "features/account/hud/HudMenu.h"
#include "features/social/mail/QXEmailManager.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;

namespace {
const std::vector<EmailInfo> kNone;
}

std::string QXPlayerEmailSubPanel::preview(std::string_view content) {
  std::size_t units = 0, end = 0;
  while (end < content.size()) {
    const auto lead = static_cast<unsigned char>(content[end]);
    const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::size_t cost = bytes == 4 ? 2 : 1;
    if (units + cost > PREVIEW_UNITS || end + bytes > content.size()) break;
    units += cost;
    end += bytes;
  }
  return std::string(content.substr(0, end)) + "...";
}

const std::vector<EmailInfo>& QXPlayerEmailSubPanel::mails() const {
  const QXEmailManager* mail = QXEmailManager::current();
  return mail ? mail->getPlayerEmails() : kNone;
}

std::int32_t QXPlayerEmailSubPanel::boxType() const { return QXEmailManager::PLAYER_BOX; }
std::string_view QXPlayerEmailSubPanel::reloadKey() const { return QXGlobaldef::UPDATE_PALYER_EMAIL; }
std::string_view QXPlayerEmailSubPanel::redrawKey() const { return QXGlobaldef::REFERSH_PLAYER_EMAIL; }

void QXPlayerEmailSubPanel::showOpenMail(const EmailInfo& mail) {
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
  const Value data = Value::array({Value(2), replyTo_.toValue()});
  QXCompomentManager::close(QXEmailManager::COMPONENT_EMAIL);
  HudMenu::openScreen(QXEmailManager::COMPONENT_EMAIL, "QXEmailTabPanel", data);
}
