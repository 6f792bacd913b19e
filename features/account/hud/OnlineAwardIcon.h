#pragma once
// The online-award icon of the title menu, over "mc_min_online_award_panel":
// a countdown to the next online award that turns into a claim state when
// it runs out. The seconds left live in the account's nextAwardTime and the
// time the icon went away in QXSession::enterFightTime, so time spent in a
// battle counts towards the award. Without an award left the icon is hidden
// and stays hidden (the title menu's layout does not show it again).
#include <memory>

#include "core/QXCountDownTimer.h"
#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"

class QXUserInfo;

class OnlineAwardIcon {
 public:
  OnlineAwardIcon(std::shared_ptr<runtime::display::Clip> clip, QXUserInfo& account);
  void dispose();

  // True while some of the first N online awards (N rows of the table) is not taken.
  static bool awardRemains(const QXUserInfo& account);
  bool hasAward() const { return hasAward_; }
  bool claimable() const { return claimable_; }
  const std::shared_ptr<QXCountDownTimer>& countdown() const { return timer_; }

 private:
  void onCountOk();
  void onPress();
  void onNextAwardTime();
  void hide();

  std::shared_ptr<runtime::display::Clip> mc_;
  QXUserInfo* account_;
  bool hasAward_ = false;
  bool claimable_ = false;
  std::shared_ptr<QXCountDownTimer> timer_;
  QXFunctionScope bus_;
  runtime::Subscription press_;
};
