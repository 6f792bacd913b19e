#pragma once
// The reward list ("componentRewardList", skin "RewardList"): opened with
// [array of award entries {type, count, source}] by the reward sync in its
// panel mode, it pages the entries over mc_reward_list (five a page), each
// slot with the name in bold, the count and the picture. btn_close and
// btn_ok close it.
#include <memory>
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXPageController;

class QXRewardListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "RewardList";
  QXRewardListComponent();
  ~QXRewardListComponent() override;

  QXPageController* pages() const { return pages_.get(); }

 protected:
  void initializeView() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  std::unique_ptr<QXPageController> pages_;
};
