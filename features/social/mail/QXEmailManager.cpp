/*
 * Holds the system and the player mail box and keeps them in step with the server. The send
 * methods only ask; the boxes change when an answer or a push reaches its handler, which then
 * announces the change through QXFunctionManager. Except for the full list, each message names its
 * box by a type, and box() maps that to one of the two vectors. Delete, read and push messages
 * also bring the unread count, stored in the account by storeUnreadCount. setStores should come
 * before the answers, since a null store has its updates skipped.
 */
#include "features/social/mail/QXEmailManager.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/items/QXItemInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

namespace {

// The context's place for the current manager; it points at the manager but does not own it.
struct EmailSlot {
  QXEmailManager* manager = nullptr;
};

// Tags told apart by address, so that each registration of the same manager has its own id.
const char kShow = 0, kWrite = 0, kEmailDelete = 0, kRead = 0, kEmailPush = 0, kRefused = 0;

void emailExecute(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }

std::vector<EmailInfo> mailsOf(const Value& list) {
  std::vector<EmailInfo> mails;
  if (list.isArray())
    for (const Value& row : list.elements()) mails.push_back(EmailInfo::fromRow(row));
  return mails;
}

// A false type means the system box, a true one the player box; box() and the announcements share
// this test so that they agree.
bool systemBox(const Value& type) { return !type.toBool(); }

}  // namespace

QXEmailManager::QXEmailManager() {
  QXContext::current().slot<EmailSlot>().manager = this;
  const auto on = [this](std::int32_t id, const char* key, void (QXEmailManager::*handler)(const Value&)) {
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, key},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  };
  on(Down::SHOW_USER_MAIL_INFO, &kShow, &QXEmailManager::onShowEmails);
  on(Down::WRITE_MAIL, &kWrite, &QXEmailManager::onWriteMail);
  on(Down::DELETE_USER_MAIL, &kEmailDelete, &QXEmailManager::onDeleteMail);
  on(Down::READ_USER_MAIL, &kRead, &QXEmailManager::onReadMail);
  on(Down::SEND_MAIL_TO_USER, &kEmailPush, &QXEmailManager::onNewMail);
  // A refused list leaves no wait window standing for its 30 s.
  bus_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kRefused}, [](const QXFunctionArgs& args) {
    // Refusals of other requests must not close the window. The type is tested before get because
    // the argument may be of another kind.
    if (args.holds<std::int32_t>(0) && args.get<std::int32_t>(0) == Up::SHOW_USER_MAIL_INFO) QXPlayerWaitWin::close();
  });
}

QXEmailManager::~QXEmailManager() {
  // Clears the slot only if it still points here, so destroying an old manager does not unpublish
  // a newer one.
  if (EmailSlot* slot = QXContext::current().findSlot<EmailSlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
}

QXEmailManager* QXEmailManager::current() {
  EmailSlot* slot = QXContext::current().findSlot<EmailSlot>();
  return slot ? slot->manager : nullptr;
}

void QXEmailManager::setStores(QXUserInfo* account, QXItemInfoManager* items) {
  account_ = account;
  items_ = items;
}

void QXEmailManager::sendShowEmailsInfo() {
  // The window guards the list against a second press; one is open at most.
  if (QXPlayerWaitWin::playerWaitView() == nullptr) QXPlayerWaitWin::open();
  BattlePanelRequests::send(Up::SHOW_USER_MAIL_INFO, Value::object({}));
}

void QXEmailManager::sendWriteMailInfo(const std::string& userName, const std::optional<std::string>& title,
                                       const std::string& content, const std::optional<std::string>& userId) {
  // A missing title or userId goes out as an explicit null, so the request has the same four keys
  // every time.
  BattlePanelRequests::send(Up::WRITE_MAIL, Value::object({{"userName", Value(userName)},
                                                           {"title", title ? Value(*title) : Value::null()},
                                                           {"content", Value(content)},
                                                           {"userId", userId ? Value(*userId) : Value::null()}}));
}

// Ids go out as given, repeats included; the local box stays unchanged until onDeleteMail.
void QXEmailManager::sendDeleteMailInfo(const std::vector<std::int32_t>& ids, std::int32_t type) {
  std::vector<Value> list;
  for (std::int32_t id : ids) list.emplace_back(id);
  BattlePanelRequests::send(Up::DELETE_USER_MAIL,
                            Value::object({{"delMailIds", Value::array(std::move(list))}, {"type", Value(type)}}));
}

void QXEmailManager::sendReadMailInfo(std::int32_t mailId) {
  BattlePanelRequests::send(Up::READ_USER_MAIL, Value::object({{"mailId", Value(mailId)}}));
}

// Returns the stored vector by reference, so what the handlers erase, append or mark through it
// changes the box itself.
std::vector<EmailInfo>& QXEmailManager::box(const Value& type) {
  return systemBox(type) ? systemMailList_ : playerMailList_;
}

void QXEmailManager::storeUnreadCount(const Value& body) {
  // Takes the server's count rather than counting the boxes, and stores it before the announcement
  // so that listeners read the new number. Without an account the announcement still goes out.
  if (account_ != nullptr) account_->noReadCount = body["noReadCount"].toInt();
  emailExecute(QXGlobaldef::UPDATE_EMAIL_NUM);
}

void QXEmailManager::onShowEmails(const Value& body) {
  QXPlayerWaitWin::close();
  // Both boxes are replaced, not merged, and this happens before the screen is opened so that it
  // finds the new lists.
  systemMailList_ = mailsOf(body["systemMail"]);
  playerMailList_ = mailsOf(body["playerMail"]);
  runtime::trace(runtime::LogLevel::Info, "[ui]mail boxes of " + std::to_string(systemMailList_.size()) + " system and " +
                                              std::to_string(playerMailList_.size()) + " player mails");
  HudMenu::openScreen(COMPONENT_EMAIL, "QXEmailTabPanel", Value::array({Value(0)}));
}

void QXEmailManager::onWriteMail(const Value& body) {
  // Without a true state nothing is announced and no success message appears.
  if (!body["state"].toBool()) return;
  emailExecute(QXGlobaldef::UPDATE_WRITE_EMEAIL);
  QXScrollMessage::normal(QXCoreServices::localMessage("sendSuccess"));
  runtime::trace(runtime::LogLevel::Info, "[ui]mail sent");
}

void QXEmailManager::onDeleteMail(const Value& body) {
  if (!body["state"].toBool()) return;
  const Value& type = body["type"];
  std::vector<EmailInfo>& mails = box(type);
  const Value& ids = body["mailIds"];
  if (ids.isArray()) {
    for (const Value& id : ids.elements()) {
      // Searches from the start for each id, because an erase invalidates iterators from that
      // point on. With ids 7, 7 the first erases the mail and the second finds nothing and is
      // skipped.
      const auto found = std::find_if(mails.begin(), mails.end(), [&](const EmailInfo& mail) { return mail.id == id.toInt(); });
      if (found != mails.end()) mails.erase(found);
    }
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]mail deleted, " + std::to_string(mails.size()) + " left in the " +
                                              (systemBox(type) ? "system" : "player") + " box");
  // Comes after the erasing, so a listener that rereads the box no longer finds the deleted mails.
  emailExecute(systemBox(type) ? QXGlobaldef::UPDATE_SYSTEM_EMAIL : QXGlobaldef::UPDATE_PALYER_EMAIL);
  storeUnreadCount(body);
}

void QXEmailManager::onReadMail(const Value& body) {
  const Value& type = body["type"];
  // Attachments are granted only for a system mail whose answer says it had some. The balances are
  // set to the values sent, not added to, so the answer must carry totals.
  if (systemBox(type) && body["hasAccessory"].toBool()) {
    if (account_ != nullptr) {
      account_->setGold(body["gold"].toInt());
      account_->setSilver(body["silver"].toInt());
      account_->equipmentFragment = body["equipmentFragment"].toInt();
    }
    if (items_ != nullptr && body["updateItems"].isArray()) items_->updateItemInfoList(body["updateItems"]);
    QXScrollMessage::normal(QXCoreServices::localMessage("receiveSuccess"));
    runtime::trace(runtime::LogLevel::Info, "[ui]mail attachments taken");
  }
  std::vector<EmailInfo>& mails = box(type);
  // Here mailIds is read as one number, unlike the list in a delete answer.
  const std::int32_t id = body["mailIds"].toInt();
  const auto found = std::find_if(mails.begin(), mails.end(), [&](const EmailInfo& mail) { return mail.id == id; });
  // The new status is the answer's state. A mail no longer in the box is passed over, but the
  // announcements below still follow.
  if (found != mails.end()) found->status = body["state"].toInt();
  runtime::trace(runtime::LogLevel::Info, "[ui]mail read " + std::to_string(id));
  // Reading changes a mail in place and announces the REFERSH keys; deleting and arriving change
  // the list's length and announce the UPDATE keys.
  emailExecute(systemBox(type) ? QXGlobaldef::REFERSH_SYSTEM_EMAIL : QXGlobaldef::REFERSH_PLAYER_EMAIL);
  storeUnreadCount(body);
}

void QXEmailManager::onNewMail(const Value& body) {
  const Value& type = body["type"];
  // Stored before both announcements below, so their listeners find the mail in the box; back() in
  // the trace is this same mail.
  box(type).push_back(EmailInfo::fromRow(body["mail"]));
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]mail new ") + (systemBox(type) ? "system" : "player") + " mail " +
                                              std::to_string(box(type).back().id));
  storeUnreadCount(body);
  // An open box shows the new mail at once (it used to wait for the next reload).
  emailExecute(systemBox(type) ? QXGlobaldef::UPDATE_SYSTEM_EMAIL : QXGlobaldef::UPDATE_PALYER_EMAIL);
}
