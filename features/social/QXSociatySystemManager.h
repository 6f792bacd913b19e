#pragma once
// The player's guild on the client and the only road to the server about
// guilds: it sends the eighteen guild requests (20184..20201), hears their
// replies and the eleven pushes (30021..30031), keeps the guild list, the
// membership flag, the player's guild record, the member and apply lists,
// the pending-application count and the dismissal count-down, opens the
// guild screens a reply calls for, and tells open screens of each change by
// the four bus keys "updateSociatyList", "updateMemberList",
// "updateApplyList" and "updateSociatyInfo". Screens read it through the
// accessors and never keep guild data of their own.
//
// Replies other than 888 never reach the handlers; a refused 20184 or 20188
// closes the wait window its request opened (it would otherwise stay for its
// whole time-out). A quit reply (20187) ends the membership at once. One
// instance per context, made by the manager registry (current()).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/QXSociatyApplyListInfo.h"
#include "features/social/QXSociatyInfo.h"
#include "features/social/QXSociatyListInfo.h"
#include "features/social/QXSociatyMemberInfo.h"
#include "runtime/amf/Value.h"

class QXCountDownTimer;
class QXUserInfo;

class QXSociatySystemManager {
 public:
  QXSociatySystemManager();
  ~QXSociatySystemManager();
  QXSociatySystemManager(const QXSociatySystemManager&) = delete;
  QXSociatySystemManager& operator=(const QXSociatySystemManager&) = delete;

  // The manager of the current context, or null.
  static QXSociatySystemManager* current();
  // The account whose gold the replies set (none: gold is left alone).
  void setAccount(QXUserInfo* account) { account_ = account; }
  QXUserInfo* account() const { return account_; }

  void sendSociatyListInfo();
  void sendApplyJoinSociaty(std::int32_t sociatyId);
  void sendCancelJoinSociaty(std::int32_t sociatyId);
  void sendExitSociaty();
  void sendCreateSociaty(const std::string& name);
  void sendDismissSociaty();
  void sendCancelDissolveSociaty();
  void sendTakeOverSociaty();
  void sendReceiveSociatyReward();
  void sendPositionConferring(const std::string& memberUserId);
  void sendShowMembersInfo();
  void sendShowApplyListInfo();
  void sendSociatyAcceptInfo(const std::string& applyUserId);
  void sendSociatyRefuseInfo(const std::string& applyUserId);
  void sendUpdatePosition(const std::string& memberUserId, std::int32_t position);
  void sendAttornLeaderPosition(const std::string& memberUserId);
  void sendKickMember(const std::string& memberUserId);
  void sendNoticeInfo(const std::string& notice);

  const std::vector<QXSociatyListInfo>& getSociatyList() const { return sociatyList_; }
  bool isAlreadyJoinSoicaty() const { return isJoinSoicaty_; }
  const QXSociatyInfo* getSociatyInfo() const { return sociatyInfo_ ? &*sociatyInfo_ : nullptr; }
  std::int32_t getApplyCount() const { return applyCount_; }
  const std::vector<QXSociatyMemberInfo>& getMemberList() const { return memberList_; }
  const std::vector<QXSociatyApplyListInfo>& getApplyList() const { return applyList_; }
  const std::shared_ptr<QXCountDownTimer>& getDismissDownTimer() const { return dismissDownTimer_; }
  // The position's name (a local message); the empty text for no position.
  static std::string getPostion(std::int32_t position);

  // A reply or push body by its protocol id, as the bus hands it over.
  void onReply(std::int32_t protocolId, const runtime::amf::Value& body);

 private:
  void send(std::int32_t protocolId, runtime::amf::Value body, bool wait = false);
  void onRefused(std::int32_t protocolId);
  void buildRecord(const runtime::amf::Value& body);
  void buildList(const runtime::amf::Value& body);
  void updateListEntry(const runtime::amf::Value& body);
  void buildMembers(const runtime::amf::Value& body);
  void buildApplicants(const runtime::amf::Value& body);
  void changeState(const runtime::amf::Value& body);
  void newCountDown(const runtime::amf::Value& body);
  void setGold(const runtime::amf::Value& body);
  // The record (when held) takes "unionsOrder" and "currMemberNum".
  void takeCounts(const runtime::amf::Value& body);
  void openPanel();

  std::vector<QXSociatyListInfo> sociatyList_;
  bool isJoinSoicaty_ = false;
  std::optional<QXSociatyInfo> sociatyInfo_;
  std::int32_t applyCount_ = 0;
  std::vector<QXSociatyMemberInfo> memberList_;
  std::vector<QXSociatyApplyListInfo> applyList_;
  std::shared_ptr<QXCountDownTimer> dismissDownTimer_;
  QXUserInfo* account_ = nullptr;
  // The request whose wait window is open (0: none of ours).
  std::int32_t waiting_ = 0;
  QXFunctionScope bus_;
};
