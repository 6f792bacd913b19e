/*
 * Holds a mail's draft in two text fields of the skin and sends it. A recipient comes from the
 * page data at set-up or later over the bus; both ways end in one routine that stores the record
 * and writes its name into the field. Sending reads the fields afresh and compares the name with
 * the stored record, so the text on screen decides what goes out. Closing drops the bus entries,
 * the record and the field pointers.
 */
#include "features/social/screens/QXWriteEmailSubPanel.h"

#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "features/account/hud/HudMenu.h"
#include "features/social/mail/QXEmailManager.h"
#include "runtime/Log.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using runtime::display::TextBox;

namespace {
// The addresses, not the equal values, tell this panel's two bus entries apart, so they must stay
// two objects.
const char kWritten = 0, kChosen = 0;
}

void QXWriteEmailSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_WRITE_EMEAIL, QXFunctionId{this, &kWritten},
                        [this](const QXFunctionArgs&) { emptyFields(); });
  bus_.registerFunction(QXGlobaldef::GET_FRIEND_INFO, QXFunctionId{this, &kChosen}, [this](const QXFunctionArgs& args) {
    if (args.holds<QXAddUserInfo>(0)) choose(args.get<QXAddUserInfo>(0));
  });
}

void QXWriteEmailSubPanel::removeCallBacks() { bus_.close(); }

void QXWriteEmailSubPanel::initializeView() {
  if (const auto& skin = mainClip()) {
    name_ = dynamic_cast<TextBox*>(skin->childByName("txt_name"));
    content_ = dynamic_cast<TextBox*>(skin->childByName("txt_content"));
  }
  if (name_ != nullptr) name_->setInput(true);
  if (content_ != nullptr) {
    content_->setInput(true);
    content_->setMaxChars(MAX_CONTENT_CHARS);
  }
  emptyFields();
  // Has to follow emptyFields(), which would wipe the name that choose() writes.
  if (data().isObject()) choose(QXAddUserInfo::fromValue(data()));
  runtime::trace(runtime::LogLevel::Info, "[ui]mail write to " + (recipient_ ? recipient_->name : std::string("nobody")));
  QXSubPanel::initializeView();
}

void QXWriteEmailSubPanel::choose(QXAddUserInfo chosen) {
  recipient_ = std::move(chosen);
  if (name_ != nullptr) name_->setText(recipient_->name);
  runtime::trace(runtime::LogLevel::Info, "[ui]mail recipient " + recipient_->id);
}

// Leaves recipient_ set. A blank name no longer matches it, so its id goes out again only once the
// same name is back in the field.
void QXWriteEmailSubPanel::emptyFields() {
  if (name_ != nullptr) name_->setText("");
  if (content_ != nullptr) content_->setText("");
}

void QXWriteEmailSubPanel::send() {
  const std::string name = name_ ? name_->text() : std::string();
  const std::string content = content_ ? content_->text() : std::string();
  if (name.empty() || content.empty()) {
    QXScrollMessage::warn(QXCoreServices::localMessage("nameContent"));
    return;
  }
  std::optional<std::string> id;
  // With "Ann" chosen and the field edited to "Anna", the id stays empty and the mail goes by name
  // alone.
  if (recipient_ && recipient_->name == name) id = recipient_->id;
  runtime::trace(runtime::LogLevel::Info, "[ui]mail send to " + name + (id ? " (" + *id + ")" : std::string()));
  if (QXEmailManager* mail = QXEmailManager::current()) mail->sendWriteMailInfo(name, std::nullopt, content, id);
}

void QXWriteEmailSubPanel::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_friends") {
    HudMenu::openScreen("componentSelectFriend", "QXSelectFriendComponent");
  } else if (name == "btn_send") {
    send();
  } else if (name == "btn_clear") {
    if (content_ != nullptr) content_->setText("");
  }
}

void QXWriteEmailSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  bus_.close();
  recipient_.reset();
  // Both point into the skin without owning it. Once they are null, send() reads two empty strings
  // and ends with the warning.
  name_ = nullptr;
  content_ = nullptr;
}
