/*
 * Fills four small menus from the manor clip and keeps their frames in step with the account. Each
 * menu that handles clicks first takes its clips and then starts listening; the clips are
 * afterwards looked up in the menu itself, so a refresh before initialize finds nothing and
 * returns. Two menus also refresh on bus messages, registered in their constructors with callbacks
 * that hold this, so their dispose closes the bus before the base class removes the children.
 */
#include "features/account/hud/SideMenus.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXByteBlob.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/GrowAwardRows.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/screens/RechargeOptionComponent.h"
#include "features/social/mail/QXEmailManager.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGrowAwardTemplate.h"
#include "templates/QXTemplateDataManager.h"

using runtime::display::Clip;
using runtime::display::Group;

namespace {
// These serve only as distinct addresses; each pairs with a menu's this pointer to identify one
// bus registration.
const char kEmail = 0, kReceive = 0;
}

RightMenu::RightMenu(const QXUserInfo& account) : account_(&account) {
  bus_.registerFunction(QXGlobaldef::UPDATE_EMAIL_NUM, QXFunctionId{this, &kEmail},
                        [this](const QXFunctionArgs&) { updateEmailNum(); });
}

void RightMenu::initialize(Group& manor) {
  take(manor, "btn_settings", 5.0, 210.0);
  take(manor, "btn_show_friends", 5.0, 145.0);
  take(manor, "mc_email", 5.0, 85.0);
  take(manor, "btn_sociaty", 5.0, 20.0);
  // This must follow the takes, since updateEmailNum looks for the mail clip among the menu's own
  // children. It also shows a count that was set before the menu existed.
  updateEmailNum();
  listenToClicks();
}

void RightMenu::updateEmailNum() {
  auto email = clipIn(*this, "mc_email");
  if (!email) return;
  // No unread mail selects the disabled frame and leaves the number alone; a count of 3 selects
  // the normal frame and then writes "3".
  if (account_->noReadCount == 0) {
    email->gotoAndStop("frame_disabled");
    return;
  }
  email->gotoAndStop("frame_normal");
  // The number field is looked up after the frame change, so the lookup sees the children of the
  // frame now shown.
  if (auto* count = dynamic_cast<runtime::display::TextBox*>(email->childByName("txt_num"))) {
    count->setMouseEnabled(false);
    count->setText(std::to_string(account_->noReadCount));
  }
}

bool RightMenu::onClick(std::string_view name) {
  if (name == "btn_email") {
    // Without a current mail manager the click does nothing, yet it still counts as handled.
    if (QXEmailManager* mail = QXEmailManager::current()) mail->sendShowEmailsInfo();
  } else if (name == "btn_settings") {
    openScreen("componentSetting", "SystemSettingComponent");
  } else if (name == "btn_sociaty") {
    runtime::trace(runtime::LogLevel::Info, "[ui]guild button");
    if (openGuild_) openGuild_();
  } else {
    // Refusing a name lets the walk go on to the parent's name. The friends button and the name
    // "mc_email" both end up here.
    return false;
  }
  return true;
}

void RightMenu::dispose() {
  bus_.close();
  HudMenu::dispose();
}

void LeftMenu::initialize(Group& manor) {
  // The tip clip stays in the manor clip; the icon works on it there.
  taskIcon_ = std::make_unique<TaskSystemIcon>(clipIn(manor, "mc_task_tip"), *account_);
  if (account_->lineTasksInfo) taskIcon_->setTasks(account_->lineTasksInfo->taskLines);
}

void LeftMenu::dispose() {
  // The icon is disposed before it is destroyed; the null test also covers a menu that was never
  // initialised or is disposed twice.
  if (taskIcon_) taskIcon_->dispose();
  taskIcon_.reset();
  HudMenu::dispose();
}

void RechargeMenu::initialize(Group& manor) {
  take(manor, "mc_recharge");
  listenToClicks();
}

bool RechargeMenu::checkGrowAward(const QXUserInfo& account) {
  const auto row = GrowAwardRows::firstNotTaken(account);
  // No untaken row means nothing is due. The level bound is inclusive: a row that needs level 20
  // is not due at manor level 19 but is due at 20.
  return row && row->need_lvl <= account.manorLvl;
}

// Picks the frame of the recharge button from two award checks. initialize does not call this, so
// the caller must do so after it, and again whenever either check may have changed.
void RechargeMenu::rechareBtnEffect() {
  auto recharge = clipIn(*this, "mc_recharge");
  if (!recharge) return;
  // The grow award is checked only if no login award is due, since one of them is enough for the
  // finish frame.
  const bool due = QXContinueLoginAwardManager::checkLoginAward() || checkGrowAward(*account_);
  recharge->gotoAndStop(due ? "frame_finish" : "frame_normal");
  // This looks inside the clip for a child that bears the clip's own name; with the mouse off,
  // that child no longer takes the clicks.
  if (auto* overlay = recharge->childByName("mc_recharge")) overlay->setMouseEnabled(false);
}

bool RechargeMenu::onClick(std::string_view name) {
  if (name != "btn_recharge") return false;
  // The recharge options (their "btn_vip" opens the VIP screen): the store's payment road starts here.
  openScreen(RechargeOptionComponent::SCREEN_ID, "RechargeOptionComponent");
  return true;
}

FirstRechargeMenu::FirstRechargeMenu(const QXUserInfo& account) : account_(&account) {
  bus_.registerFunction(QXGlobaldef::UPDATE_RECEIVE_BTN, QXFunctionId{this, &kReceive},
                        [this](const QXFunctionArgs&) { onUpdateReceBtn(); });
}

void FirstRechargeMenu::initialize(Group& manor) {
  take(manor, "mc_recharge_gift");
  onUpdateReceBtn();
  listenToClicks();
}

void FirstRechargeMenu::onUpdateReceBtn() {
  auto gift = clipIn(*this, "mc_recharge_gift");
  // Once the gift has been hidden, later updates stop here, even if the state goes back to 0 or 1.
  if (!gift || hiddenForGood_) return;
  const std::int32_t state = account_->firstRechargeAwardState;
  if (state == 1) {
    gift->gotoAndStop("frame_finish");
    if (auto* overlay = gift->childByName("mc_recharge_gift")) overlay->setMouseEnabled(false);
  } else if (state == 0) {
    // State 1 gives the finish frame and 0 the normal one; a different value, such as 2, hides the
    // gift for the rest of this menu's life.
    gift->gotoAndStop("frame_normal");
  } else {
    gift->setVisible(false);
    hiddenForGood_ = true;
  }
}

bool FirstRechargeMenu::onClick(std::string_view name) {
  if (name != "btn_recharge_gift") return false;
  openScreen("componentFirstRechargeGift", "QXFirstRechargeGiftComponent");
  return true;
}

void FirstRechargeMenu::dispose() {
  // Closing the bus first keeps an update message from reaching a menu whose children are being
  // removed.
  bus_.close();
  HudMenu::dispose();
}
