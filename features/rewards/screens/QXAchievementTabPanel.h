#pragma once
// The achievement window ("componentAchievementSystem", skin
// "AchievementTabPanel"): the player's achievements by category (tab 0), the
// titles (tab 1) and the comparison with the other player last given to the
// achievement manager (tab 2). Its data is [the tab to show first]. Closing
// it below manor level 20 closes the player-info screen beneath it too.
#include <functional>
#include <string_view>

#include "ui/QXTabPanel.h"

class QXUserInfo;

class QXAchievementTabPanel : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "AchievementTabPanel";
  static constexpr int MY_TAB = 0;
  static constexpr int TITLE_TAB = 1;
  static constexpr int COMPARE_TAB = 2;
  // Below this manor level the player-info screen closes with the window.
  static constexpr int KEEP_INFO_LEVEL = 20;

  explicit QXAchievementTabPanel(QXUserInfo* account = nullptr);
  void closeComponent() override;

 protected:
  void initializeView() override;

 private:
  QXUserInfo* account_;
};
