/*
 * Supplies the mail box base class with the system mails and runs the view of an opened one.
 * showOpenMail stores a copy in openMail_ and fills the view; the receive button and its click
 * then work from that copy. After a redraw of the box, afterRedraw renews the copy by mail id,
 * which is how a changed read state reaches the button.
 */
#include "features/social/screens/QXSystemEmailSubPanel.h"

#include <algorithm>

#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "features/social/mail/MailAttachment.h"
#include "features/social/mail/QXEmailManager.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"

using runtime::display::Group;

namespace {
// mails() returns a reference, so the case without a manager needs an empty list that outlives the
// call.
const std::vector<EmailInfo> kNoEmails;
constexpr std::string_view kItemPrefix = "mc_item_";
}  // namespace

const std::vector<EmailInfo>& QXSystemEmailSubPanel::mails() const {
  const QXEmailManager* mail = QXEmailManager::current();
  return mail ? mail->getSystemEmails() : kNoEmails;
}

std::int32_t QXSystemEmailSubPanel::boxType() const { return QXEmailManager::SYSTEM_BOX; }
std::string_view QXSystemEmailSubPanel::reloadKey() const { return QXGlobaldef::UPDATE_SYSTEM_EMAIL; }
std::string_view QXSystemEmailSubPanel::redrawKey() const { return QXGlobaldef::REFERSH_SYSTEM_EMAIL; }

std::string QXSystemEmailSubPanel::senderText(const EmailInfo&) const {
  return QXCoreServices::localMessage("systemEmail");
}

void QXSystemEmailSubPanel::showOpenMail(const EmailInfo& mail) {
  // A copy, because the box's list may be replaced while the mail stays open.
  openMail_ = mail;
  if (mail.unread() && mail.appendixNum == 0)
    if (QXEmailManager* manager = QXEmailManager::current()) manager->sendReadMailInfo(mail.id);
  if (Group* view = openView()) {
    sociatyfields::showText(*view, "txt_email_sender", mail.sender);
    sociatyfields::showText(*view, "txt_send_time", mail.sendTime);
    sociatyfields::showText(*view, "txt_show_content", mail.content);
  }
  showAttachments(mail);
  updateReceiveButton();
}

void QXSystemEmailSubPanel::showAttachments(const EmailInfo& mail) {
  Group* view = openView();
  Group* items = view ? sociatyfields::groupIn(*view, "mc_items") : nullptr;
  if (items == nullptr) return;
  // Both switches are needed: the first covers the container itself, the second everything inside
  // it.
  items->setMouseEnabled(false);
  items->setMouseChildren(false);
  // The skin decides how many slots there are: the loop ends at the first missing name, so the
  // numbers must start at 0 and have no gaps. With four slots and appendixNum 2, slots 0 and 1 are
  // shown and 2 and 3 hidden.
  for (std::size_t i = 0;; ++i) {
    auto* item = dynamic_cast<Group*>(items->childByName(std::string(kItemPrefix) + std::to_string(i)));
    if (item == nullptr) break;
    const bool shown = static_cast<std::int32_t>(i) < mail.appendixNum;
    item->setVisible(shown);
    const auto attachment = shown ? mail.attachment(i) : std::nullopt;
    if (!attachment) continue;
    const MailAttachment::Shown look = MailAttachment::describe(*attachment);
    sociatyfields::showText(*item, "txt_num", "X" + std::to_string(attachment->count));
    sociatyfields::showText(*item, "txt_name", look.name);
    if (Group* loader = sociatyfields::groupIn(*item, "mc_loader")) {
      // Clear first, or the picture of the mail opened before would stay in the slot, also when
      // the new attachment has none.
      loader->removeChildren();
      if (!look.picture.empty()) UIAssetLoader::load(*loader, look.picture);
    }
  }
}

void QXSystemEmailSubPanel::updateReceiveButton() {
  Group* view = openView();
  if (view == nullptr) return;
  sociatyfields::setShown(*view, "btn_receive", openMail_ && openMail_->unread());
}

void QXSystemEmailSubPanel::afterRedraw() {
  // The open mail follows the box (a receive answer marks it read).
  if (!openMail_) return;
  const auto& box = mails();
  const auto found = std::find_if(box.begin(), box.end(), [this](const EmailInfo& mail) { return mail.id == openMail_->id; });
  // A mail that is no longer in the box keeps its last copy, and the button follows that.
  if (found != box.end()) openMail_ = *found;
  updateReceiveButton();
}

void QXSystemEmailSubPanel::onOtherClick(std::string_view name, Event&) {
  if (name != "btn_receive" || !openMail_) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]mail receive " + std::to_string(openMail_->id));
  // The button is not hidden here; that happens in afterRedraw once the box holds the mail as
  // read.
  if (QXEmailManager* manager = QXEmailManager::current()) manager->sendReadMailInfo(openMail_->id);
}
