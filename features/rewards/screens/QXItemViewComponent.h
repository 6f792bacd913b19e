#pragma once
// The package view of the event shop ("componentItemView", skin
// "ItemViewPanel"), data [goods id]: the awards of the goods' gift row in a
// list that takes no input (its first page is the one shown); "btn_buy"
// buys one and leaves the view open.
#include <memory>

#include "ui/QXBaseComponent.h"

class QXOlympicShopInfoTemplate;
class QXPageController;

class QXItemViewComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "ItemViewPanel";

  QXItemViewComponent();
  ~QXItemViewComponent() override;

 protected:
  void initializeView() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  std::shared_ptr<QXOlympicShopInfoTemplate> goods_;
  std::unique_ptr<QXPageController> pages_;
};
