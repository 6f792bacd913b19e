#pragma once
// The small menus of the main scene: the right menu (mail, settings, the
// guild button, the friends button the scene handles), the left menu (the main-line task
// icon), the recharge menu (the VIP button) and the first-recharge menu
// (the first-recharge gift, hidden for good once taken).
#include <cstdint>
#include <functional>
#include <memory>

#include "core/QXFunctionScope.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/hud/TaskSystemIcon.h"

class QXUserInfo;

class RightMenu : public HudMenu {
 public:
  explicit RightMenu(const QXUserInfo& account);
  // What btn_sociaty does (the guild list request); none leaves it inert.
  void setGuildEntry(std::function<void()> openGuild) { openGuild_ = std::move(openGuild); }
  void initialize(runtime::display::Group& manor) override;
  void dispose() override;
  void updateEmailNum();

 protected:
  bool onClick(std::string_view name) override;

 private:
  const QXUserInfo* account_;
  std::function<void()> openGuild_;
  QXFunctionScope bus_;
};

class LeftMenu : public HudMenu {
 public:
  explicit LeftMenu(QXUserInfo& account) : account_(&account) {}
  void initialize(runtime::display::Group& manor) override;
  void dispose() override;
  TaskSystemIcon* taskIcon() const { return taskIcon_.get(); }

 private:
  QXUserInfo* account_;
  std::unique_ptr<TaskSystemIcon> taskIcon_;
};

class RechargeMenu : public HudMenu {
 public:
  explicit RechargeMenu(const QXUserInfo& account) : account_(&account) {}
  void initialize(runtime::display::Group& manor) override;
  void rechareBtnEffect();
  // A grow award is due when the first untaken flag k of the account's
  // growAward has a grow_award_info row k + 1 within the manor level.
  static bool checkGrowAward(const QXUserInfo& account);

 protected:
  bool onClick(std::string_view name) override;

 private:
  const QXUserInfo* account_;
};

class FirstRechargeMenu : public HudMenu {
 public:
  explicit FirstRechargeMenu(const QXUserInfo& account);
  void initialize(runtime::display::Group& manor) override;
  void dispose() override;
  void onUpdateReceBtn();

 protected:
  bool onClick(std::string_view name) override;

 private:
  const QXUserInfo* account_;
  bool hiddenForGood_ = false;
  QXFunctionScope bus_;
};
