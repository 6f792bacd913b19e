#pragma once
// The novice login-award screen ("componentNewLoginAward"): the set of
// QXContinueLoginAwardManager's novice fields, gift column gift2_id,
// claims 20169 (day) and 20170 (membership).
#include "features/rewards/screens/LoginRewardScreen.h"

class QXNewLoginRewardComponent : public LoginRewardScreen {
 public:
  using LoginRewardScreen::LoginRewardScreen;

 protected:
  std::string_view screenId() const override;
  AwardSet awardSet() const override;
  std::int32_t dayGift(const QXContinuLoginTemplate& row) const override;
  std::int32_t dayRequest() const override;
  std::int32_t memberRequest() const override;
  void takeDayReply(const runtime::amf::Value& reply) override;
  void takeMemberReply(const runtime::amf::Value& reply) override;
};
