#pragma once
// The first-recharge gift ("componentFirstRechargeGift", skin
// "firstRechargeGift"): the gift of the formula "vip_first_award" in the
// award bar, the claim clip able while the state is 1 (redrawn on
// "updateReceiveBtn"), "btn_award" claiming it (20183 {"type": 1}; the
// server decides), "btn_recharge" asking for the recharge screen. The reply
// stores the state, redraws the first-recharge button, goes to the reward
// sync and closes the screen.
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXUserInfo;

class QXFirstRechargeGiftComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "firstRechargeGift";

  explicit QXFirstRechargeGiftComponent(QXUserInfo* account);

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void drawClaim();
  void onReply(const runtime::amf::Value& reply);

  QXUserInfo* account_;
  QXFunctionScope bus_;
};
