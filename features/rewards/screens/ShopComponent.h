#pragma once
// The event shop ("componentOlympicShop", skin "OlympicPanel"): five tabs over
// one goods page, data [tab shown first]. Shows the player's gold and warrior
// pieces, rewritten after every reward sync while open.
#include "core/QXFunctionScope.h"
#include "ui/QXTabPanel.h"

class QXUserInfo;

class ShopComponent : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "OlympicPanel";
  static constexpr int TAB_COUNT = 5;

  explicit ShopComponent(QXUserInfo* account);

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void drawMeans();

  QXUserInfo* account_;
  QXFunctionScope bus_;
};
