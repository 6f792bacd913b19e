#pragma once
// The rank-up popup ("componentTruthTreeLvlUp", skin "TruthTreeLvlUpPanel"),
// opened by the knight-class manager when a leaf answer raised the tree
// level: the new rank's name and up to four of its bonuses, each written
// with "+" (the cool-down kind too). btn_confirm closes it.
#include <string_view>

#include "features/adventure/screens/KnightScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXTruthTreeLvlUpComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "TruthTreeLvlUpPanel";
  static constexpr int SHOWN_BONUSES = 4;

  explicit QXTruthTreeLvlUpComponent(KnightScreenServices services);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  KnightScreenServices services_;
};
