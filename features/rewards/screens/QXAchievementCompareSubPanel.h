#pragma once
// The achievement window's comparison page, filled once when built: the
// other player's finished achievements the player lacks ("mc_ta_achievement")
// and the player's the other lacks ("mc_my_achievement"), both players'
// totals, and per category the other player's finished / open count with a
// bar ("mc_<category>_percent", its skin width the whole) and its
// percentage. A category without open achievements shows 0 % and an empty
// bar instead of dividing by zero.
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/QXPageController.h"
#include "ui/QXSubPanel.h"

class QXAchievementCompareSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN_CLASS = "AchievementCompareSubPanel";

  // The whole part of FINISHED / TOTAL x 100 as the bar shows it; 0 when TOTAL is 0.
  static std::int32_t percentOf(std::int32_t finished, std::int32_t total);
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void drawCategory(std::int32_t sort, std::string_view name);

  std::unique_ptr<QXPageController> theirs_;
  std::unique_ptr<QXPageController> mine_;
};
