#pragma once
// The box dialog ("componentDailyTaskAward", skin and class
// "PrincessAwardPanel"), opened with [daily award id]: the box's name, the
// player's princesses by id a page at a time (the first of the page is the
// chosen one, with her name, level and impression towards the next level),
// the award bar of the box's gift, and the button that asks for the box
// for the chosen princess (20050) and closes. Without a row it shows
// nothing; without a princess the button does nothing.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "features/princess/screens/PrincessScreenServices.h"
#include "ui/QXBaseComponent.h"
#include "ui/QXPageController.h"

class QXPrincessInfo;

class QXDailyTaskAwardComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "PrincessAwardPanel";

  explicit QXDailyTaskAwardComponent(PrincessScreenServices services);
  const std::shared_ptr<QXPrincessInfo>& chosen() const { return chosen_; }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void paintPrincess(runtime::display::Node& item, const runtime::amf::Value& index);
  void showChosen();

  PrincessScreenServices services_;
  std::int32_t awardId_ = 0;
  std::vector<std::shared_ptr<QXPrincessInfo>> princesses_;
  std::shared_ptr<QXPrincessInfo> chosen_;
  std::unique_ptr<QXPageController> pager_;
};
