#pragma once
// The boss's damage list ("componentDailyHurtList", skin
// "DailyHurtListPanel"): ten rows mc_item_0..9 (txt_name, txt_hurt) and the
// player's own place and damage. It shows "无"/"0" rows, asks for
// BOSS_RANK_LIST and fills the rows from the reply; rows past the list are
// hidden. Names are other players' texts and go in as plain text.
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/adventure/screens/BossScreenServices.h"
#include "ui/QXBaseComponent.h"

class QXDailyHurtListComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "DailyHurtListPanel";
  static constexpr int ROWS = 10;

  explicit QXDailyHurtListComponent(BossScreenServices services);

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void onRankList();

  BossScreenServices services_;
  QXFunctionScope bus_;
};
