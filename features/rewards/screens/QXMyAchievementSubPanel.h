#pragma once
// The achievement window's first page: the player's achievements of one
// category (0 all, 1 princess, 2 warrior, 3 grow, 4 other) in the view
// "achievement_<category>" of the holder "mc_achievement", paged by its list
// "mcAchievement_<category>", with finished / total in its
// "txt_achievement_count". The category menu "mc_achievement_menu" shows the
// current one "frame_disable", the others "frame_able"; a category button
// (the current one too) builds the view again from page 1.
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/QXPageController.h"
#include "ui/QXSubPanel.h"

class QXMyAchievementSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "MyAchievementSubPanel";

  std::int32_t category() const { return category_; }
  const QXPageController* pager() const { return pager_.get(); }
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void showCategory(std::int32_t category);
  void drawRow(runtime::display::Node& item, const runtime::amf::Value& entry) const;

  std::int32_t category_ = 0;
  std::shared_ptr<runtime::display::Node> view_;
  std::unique_ptr<QXPageController> pager_;
};
