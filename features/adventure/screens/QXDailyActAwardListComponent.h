#pragma once
// The boss's award list ("componentDailyTaskAward", skin
// "DailyAwardQueryPanel"): txt_award_0..5 show the award row's words for the
// player's manor level at ranks 1, 2, 3, 4, 21 and 101 (one a bracket of
// the shipped table). A rank with no row leaves its text empty.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/adventure/screens/BossScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXDailyActAwardListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "DailyAwardQueryPanel";
  static constexpr std::array<std::int32_t, 6> RANKS = {1, 2, 3, 4, 21, 101};

  explicit QXDailyActAwardListComponent(BossScreenServices services);

  // The award words at manor level LEVEL and RANK; empty without a row.
  static std::string awardText(std::int32_t level, std::int32_t rank);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  BossScreenServices services_;
};
