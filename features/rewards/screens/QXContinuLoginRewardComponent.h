#pragma once
// The seven-day login-award screen ("componentLoginAward"): the set of
// QXSession's successive-day fields, gift column gift_id, claims 20091
// (day) and 20109 (membership).
#include "features/rewards/screens/LoginRewardScreen.h"

class QXContinuLoginRewardComponent : public LoginRewardScreen {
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
