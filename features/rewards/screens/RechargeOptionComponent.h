#pragma once
// The recharge options (skin "RechargeListPanel", class "RechargeOptionList"):
// the first six offers of the recharge table, in the table's order, one per
// slot clip "mc_option_N" with its gold, price, bonus badge (only when the
// offer has a bonus text) and the gold picture and status at the offer's
// frame; a slot without an offer stays hidden. The double-recharge banner
// plays only for a player who is not VIP. A slot's "btn_buy" starts the
// store payment of its offer's money and id; "btn_close" closes the screen;
// "btn_vip" opens the VIP screen anew. Opened under its own id by the main
// scene's recharge button (the registry refuses "componentRecharge").
#include <array>
#include <memory>
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXRechargeTemplate;
class QXUserInfo;

class RechargeOptionComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SCREEN_ID = "componentRechargeOption";
  static constexpr std::string_view SKIN = "RechargeListPanel";
  static constexpr std::string_view SKIN_CLASS = "RechargeOptionList";
  static constexpr int SLOTS = 6;

  // ACCOUNT (may be null: no VIP) decides the double-recharge banner.
  explicit RechargeOptionComponent(QXUserInfo* account);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void drawOption(Node& option, const QXRechargeTemplate& row);
  // The offer of the slot that holds NODE, or null.
  const QXRechargeTemplate* offerHolding(const Node* node) const;

  QXUserInfo* account_;
  std::array<Node*, SLOTS> slots_{};
  std::array<std::shared_ptr<QXRechargeTemplate>, SLOTS> offers_{};
};
