#pragma once
// Invitation credits: the invited players with their credits (20072, asked
// once; later calls announce the kept list at once), a credit's award
// (20073) and the exchange of credits for a gift (20074), both handed to the
// reward sync, and the credit push (30010), which updates or appends the
// player's record and shows "contributeScore". A listed player whom the
// platform friend cache does not know keeps a placeholder name (their id)
// rather than ending the list there.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/friends/QXInviteCreditInfo.h"
#include "runtime/amf/Value.h"

class QXFriendInfoManager;

class QXInviteContributeProxy {
 public:
  static constexpr std::string_view GET_CREDIT_INFO_LIST_COMPLETE = "getCreditInfoListComplete";
  static constexpr std::string_view GET_CREDIT_COMPLETE = "getCreditComplete";
  static constexpr std::string_view EXCHANGE_CREDIT_COMPLETE = "exchangeCreditComplete";

  QXInviteContributeProxy();

  void getCreditInfoList();
  void getContribution(std::int32_t id);
  void exchangeCreditAward();
  const std::vector<QXInviteCreditInfo>& infoList() const { return infoList_; }

  void onCreditList(const runtime::amf::Value& body);
  void onContribution(const runtime::amf::Value& body);
  void onExchange(const runtime::amf::Value& body);
  void onCreditPush(const runtime::amf::Value& body);

 private:
  std::vector<QXInviteCreditInfo> infoList_;
  bool listArrived_ = false;
  QXFunctionScope bus_;
};
