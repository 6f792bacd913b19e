#pragma once
// The reward list ("componentRewardList", skin "RewardList"), its least
// form: opened with the data array [list of award entries {type, count,
// source}], it shows one row per entry (name and count) in its rows
// mc_list_item_0 ...; entries beyond the rows are counted in the log.
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXRewardListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "RewardList";
  QXRewardListComponent();

 protected:
  void initializeView() override;
};
