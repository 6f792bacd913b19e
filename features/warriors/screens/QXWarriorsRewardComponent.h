#pragma once
// The summon's reward popup ("componentWarriorReward", skin "warriorsAward"),
// opened with [card list]: the slots "mc_item_<i>" of "mc_warriors" show
// entry i of the list; an entry of 0 or less, or one whose item or warrior
// row is missing, leaves its slot hidden or empty. A card is an item row
// whose effect_value names the warrior. A second summon while the popup is
// open shows the new cards in it.
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXWarriorsRewardComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view ID = "componentWarriorReward";
  static constexpr std::string_view SKIN = "warriorsAward";

  QXWarriorsRewardComponent();
  // Shows CARDS in the slots (the open popup takes a newer draw this way).
  void showCards(const runtime::amf::Value& cards);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
};
