#pragma once
// The achievement window's title page: the titles in the manager's order
// (worn, finished, unfinished) on the list "mc_achievement_name". A finished
// row and its use clip "mc_use_achievement" show "frame_able" (the worn
// one's use clip "frame_selecet"), an unfinished one "frame_disable"; the
// header shows the worn title ("txt_select_achievement", "mc_loader").
// "btn_user_achievementName" in a row's use clip asks to wear that title;
// when the answer runs UPDATE_USE_ACHIEVEMENT_BTN the chosen use clip takes
// "frame_selecet" from the worn one (when both are known) and the header is
// drawn again. The list keeps its order until the page is built again.
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/display/Clip.h"
#include "ui/QXPageController.h"
#include "ui/QXSubPanel.h"

class QXAchievementNameSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "AchievementNameSubPanel";

  const QXPageController* pager() const { return pager_.get(); }
  void closeComponent() override;

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void drawRow(runtime::display::Node& item, const runtime::amf::Value& entry);
  void drawHeader();
  void onTitleWorn();

  std::unique_ptr<QXPageController> pager_;
  std::weak_ptr<runtime::display::Clip> wornUse_;
  std::weak_ptr<runtime::display::Clip> chosenUse_;
  QXFunctionScope bus_;
};
