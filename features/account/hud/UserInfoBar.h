#pragma once
// The player bar over the manor child "mc_player_info_bar": head picture,
// name, manor level, gold, silver, experience bar and VIP badge. Its
// children take no press of their own, so the bar acts as one button that
// opens the own info screen. It re-reads the account on the user keys, the
// experience key and the VIP key; a level-up asks the server whom the player
// met (MEETTING_WARRIOR 20182).
#include <cstdint>
#include <memory>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"

class QXUserInfo;

class UserInfoBar {
 public:
  static constexpr double EXP_BAR_WIDTH = 119;
  static constexpr std::int32_t NO_HEAD_PICTURE = 12033;

  UserInfoBar(std::shared_ptr<runtime::display::Clip> clip, const QXUserInfo& account);
  void update();
  void updateBase();
  void updateExp();
  void updateVip();
  void dispose();

  // Silver below 10000 as it is; from 10000 on, without its last four digits, then the unit text.
  static std::string formatSilver(std::int32_t silver, const std::string& unit);
  // The head picture id of a first-warrior row, 12033 without one.
  static std::int32_t headPicture(std::int32_t picWarriorId);

 private:
  std::shared_ptr<runtime::display::Clip> mc_;
  const QXUserInfo* account_;
  QXFunctionScope bus_;
  runtime::Subscription press_;
};
