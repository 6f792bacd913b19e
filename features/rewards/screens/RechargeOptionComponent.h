#pragma once
// The recharge options (skin "RechargeListPanel"): one offer of the
// recharge table per slot, in the table's order, "btn_buy_N" with its text
// "txt_option_N" ("50元 550金币 九折"); a slot without an offer is hidden.
// A buy button starts the store payment of its offer's money and id;
// "btn_close" closes the screen; "btn_vip" opens the VIP screen anew. Opened under its own id by the main
// scene's recharge button (the registry refuses "componentRecharge").
#include <memory>
#include <string_view>
#include <vector>

#include "ui/QXBaseComponent.h"

class QXRechargeTemplate;

class RechargeOptionComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SCREEN_ID = "componentRechargeOption";
  static constexpr std::string_view SKIN = "RechargeListPanel";
  static constexpr int SLOTS = 7;

  RechargeOptionComponent();

  // The text of an offer's slot.
  static std::string optionText(const QXRechargeTemplate& row);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  std::vector<std::shared_ptr<QXRechargeTemplate>> offers_;
};
