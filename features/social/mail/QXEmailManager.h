#pragma once
// The mail box: the system box (server mails, with attachments) and the
// player box, filled by the list answer of 20214, which opens the mail window
// on tab 0; writes, deletes and reads go out through the manager and their
// answers change the boxes in place. The unread count is the server's: every
// delete and read answer and every new-mail push (30032) stores it on the
// account and announces "updateEmailNum". A read answer of the system box
// that grants attachments stores the new totals of gold, silver and
// fragments (totals, not sums) and hands "updateItems" to the item store.
// A pushed mail also redraws an open box of its kind, and a refused list
// closes its wait window. Answers other than 888 never reach the handlers. One instance per context (current()).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/mail/EmailInfo.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXUserInfo;

class QXEmailManager {
 public:
  static constexpr std::string_view COMPONENT_EMAIL = "componentEmail";
  // The "type" of a delete request and of answers: 0 (or none) the system box.
  static constexpr std::int32_t SYSTEM_BOX = 0;
  static constexpr std::int32_t PLAYER_BOX = 1;

  QXEmailManager();
  ~QXEmailManager();
  QXEmailManager(const QXEmailManager&) = delete;
  QXEmailManager& operator=(const QXEmailManager&) = delete;

  static QXEmailManager* current();
  void setStores(QXUserInfo* account, QXItemInfoManager* items);

  void sendShowEmailsInfo();
  // USER_ID is the chosen friend's id, or none.
  void sendWriteMailInfo(const std::string& userName, const std::optional<std::string>& title, const std::string& content,
                         const std::optional<std::string>& userId = std::nullopt);
  void sendDeleteMailInfo(const std::vector<std::int32_t>& ids, std::int32_t type);
  void sendReadMailInfo(std::int32_t mailId);

  const std::vector<EmailInfo>& getSystemEmails() const { return systemMailList_; }
  const std::vector<EmailInfo>& getPlayerEmails() const { return playerMailList_; }

  void onShowEmails(const runtime::amf::Value& body);
  void onWriteMail(const runtime::amf::Value& body);
  void onDeleteMail(const runtime::amf::Value& body);
  void onReadMail(const runtime::amf::Value& body);
  void onNewMail(const runtime::amf::Value& body);

 private:
  std::vector<EmailInfo>& box(const runtime::amf::Value& type);
  void storeUnreadCount(const runtime::amf::Value& body);

  std::vector<EmailInfo> systemMailList_;
  std::vector<EmailInfo> playerMailList_;
  QXUserInfo* account_ = nullptr;
  QXItemInfoManager* items_ = nullptr;
  QXFunctionScope bus_;
};
