/*
 * Sets up the top-row icons and keeps their visibility, place and frame in step with the account.
 * Three sources drive it: task pushes decide the daily icon and the row's layout, a 500 ms timer
 * decides the boss icon, and a call from outside refreshes the finish frames and the trials icon.
 * Presses arrive by name and open a screen or send a request. Icons are looked up by name at each
 * use, so one that is absent is skipped. The account and the boss record are held by pointer and
 * must outlive the menu.
 */
#include "features/account/hud/TitleMenu.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/DailyAwardRule.h"
#include "features/adventure/BossFightInfo.h"
#include "features/adventure/QXRankingListManager.h"
#include "features/adventure/QXTrialClassInfoManager.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "core/QXSession.h"
#include "launcher/QXLoadConfig.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXDailyActivityTemplate.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/QXTemplateDataManager.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

namespace {
const char kTitleNewTask = 0;

// Picks the frame first and then looks up the overlay, so the child that loses pointer input is
// the one present on the frame now shown. A null clip or a missing overlay is passed over.
void showFinish(Clip* clip, bool finish, std::string_view overlay) {
  if (clip == nullptr) return;
  clip->gotoAndStop(finish ? "frame_finish" : "frame_normal");
  if (auto* child = clip->childByName(overlay)) child->setMouseEnabled(false);
}
}  // namespace

TitleMenu::TitleMenu(QXUserInfo& account, AdventureEntry adventure, const BossFightInfo* boss)
    : account_(&account), adventure_(std::move(adventure)), boss_(boss) {
  // The row is looked up once, here. If the templates are not loaded yet it stays null, and
  // updateTrialStatus then leaves the icon's visibility alone.
  if (const QXTemplateDataManager* registry = QXTemplateDataManager::instance(); registry && registry->functionOpen)
    trialsRow_ = registry->functionOpen->getValue(1);
  bus_.registerFunction(QXGlobaldef::NEW_LINE_TASK_COMPLETE, QXFunctionId{this, &kTitleNewTask},
                        [this](const QXFunctionArgs&) { onNewLineTaskComplete(); });
}

void TitleMenu::initialize(Group& manor) {
  if (auto risk = take(manor, "mc_risk", 725.0)) {
    // Presses are matched by names such as btn_risk; with its input off, the inner mc_risk cannot
    // take the press itself.
    if (auto* inner = dynamic_cast<Group*>(risk.get()))
      if (auto* anim = inner->childByName("mc_risk")) anim->setMouseEnabled(false);
  }
  take(manor, "btn_ranking", 655.0);
  take(manor, "mc_good_act", 595.0);
  if (auto boss = std::dynamic_pointer_cast<Clip>(take(manor, "mc_boss"))) {
    boss->gotoAndStop("frame_finish");
    // Hidden until a check, the first one 500 ms after the timer starts, finds a reason to show
    // it.
    boss->setVisible(false);
    if (auto* trial = boss->childByName("mc_trial")) trial->setMouseEnabled(false);
  }
  take(manor, "mc_princess_task", 530.0);
  if (auto online = std::dynamic_pointer_cast<Clip>(take(manor, "mc_min_online_award_panel")))
    onlineAward_ = std::make_unique<OnlineAwardIcon>(online, *account_);
  take(manor, "mc_trial");
  take(manor, "btn_olympic", 738.0, 88.0);
  auto command = take(manor, "btn_command", 280.0);
  // Needs the icons in place: it finds them by name to show and move them.
  onNewLineTaskComplete();
  if (command) {
    const auto& config = QXSession::xmlConfig();
    // No config, or any value other than 1, hides the button.
    command->setVisible(config && config->getConfigInfoByUrl("fightOverImmediate").toInt() == 1);
  }
  checkTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), 500);
  checkTick_ = checkTimer_->onTimer([this] { onCheckTimer(); });
  checkTimer_->start();
  listenToClicks();
}

void TitleMenu::onNewLineTaskComplete() {
  Node* daily = childByName("mc_princess_task");
  if (daily == nullptr) return;
  bool shown = false;
  if (account_->lineTasksInfo) {
    const std::int32_t step = QXFormulaUtil::runFormulaInt("daily_task_show_step");
    shown = account_->lineTasksInfo->hasCompleteTask(1, step);
  }
  daily->setVisible(shown);
  updateMenuPos(shown);
}

// With the daily icon shown, boss, trials and online award stand at 340, 408 and 465, left of its
// 530. Without it they move right to 400, 473 and 530, the last taking the free place.
void TitleMenu::updateMenuPos(bool dailyTaskShown) {
  if (Node* daily = childByName("mc_princess_task")) daily->setX(530);
  // The online-award clip stays as its icon left it: without an award it stays hidden.
  if (Node* boss = childByName("mc_boss")) boss->setX(dailyTaskShown ? 340 : 400);
  if (Node* online = childByName("mc_min_online_award_panel")) online->setX(dailyTaskShown ? 465 : 530);
  if (Node* trial = childByName("mc_trial")) trial->setX(dailyTaskShown ? 408 : 473);
}

void TitleMenu::topBtnEffect() {
  if (auto act = clipIn(*this, "mc_good_act")) act->gotoAndStop("frame_normal");
  updateTrialStatus();
  auto daily = clipIn(*this, "mc_princess_task");
  showFinish(daily.get(), canTakeDailyAward(account_->dailyAward, account_->taskActivity), "mc_princess_task");
}

void TitleMenu::updateTrialStatus() {
  auto trial = clipIn(*this, "mc_trial");
  if (!trial) return;
  const QXTrialClassInfoManager* trials = QXTrialClassInfoManager::current();
  showFinish(trial.get(), trials != nullptr && trials->trialClassInfo().leftTrialsCount > 0, "mc_trial");
  if (!trialsRow_) return;
  const auto& r = *trialsRow_;
  // Either of the two date windows is enough, but the manor level must also reach open_lvl.
  const bool inWindow = QXGlobalFunction::compareDateString("0", r.start_time0.value_or(""), r.end_time0.value_or("")) ||
                        QXGlobalFunction::compareDateString("0", r.start_time1.value_or(""), r.end_time1.value_or(""));
  trial->setVisible(inWindow && account_->manorLvl >= r.open_lvl);
}

// Also keeps bossRow_ in step with the result: set with BOSS_ON, cleared otherwise. The first row
// to pass the test ends the search; a start value of -599 passes (1 > 0), -600 does not (0 > 0).
TitleMenu::BossState TitleMenu::validateBossFightState() {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry && registry->dailyActivityLoader) {
    for (const auto& row : registry->dailyActivityLoader->getValues()) {
      if (row->getActStartTime() + 600 > 0) {
        bossRow_ = row;
        return BOSS_ON;
      }
    }
  }
  bossRow_.reset();
  return boss_ != nullptr && boss_->awardState == 0 ? BOSS_AWARD : BOSS_NONE;
}

void TitleMenu::onCheckTimer() {
  auto boss = clipIn(*this, "mc_boss");
  if (!boss) return;
  boss->gotoAndStop("frame_finish");
  boss->setVisible(account_->manorLvl >= BOSS_OPEN_LVL && validateBossFightState() != BOSS_NONE);
}

void TitleMenu::showWorldMapView() { adventure_(); }

bool TitleMenu::onClick(std::string_view name) {
  if (name == "btn_risk") showWorldMapView();
  else if (name == "btn_princess_task") openScreen("componentDailyTaskInfo", "QXDailyTaskInfoComponent");
  else if (name == "btn_good_act") openScreen("componentActivityInfo", "QXActivityInfoComponent");
  else if (name == "btn_trial") openScreen("componentTrialClass", "QXDevildomFightComponent");
  else if (name == "btn_ranking") {
    if (QXRankingListManager* rankings = QXRankingListManager::current())
      rankings->sendShowRankInfo(QXGlobaldef::RANK_TYPE_LEVLE);
  }
  else if (name == "btn_command") openScreen("componentGmCommand", "QXGMOrderComponent");
  else if (name == "btn_olympic") openScreen("componentOlympicShop", "ShopComponent");
  else if (name == "btn_boss") {
    // Evaluated afresh, as the last check can be up to 500 ms old; the call also refreshes
    // bossRow_, which the lines below read.
    const BossState state = validateBossFightState();
    runtime::trace(runtime::LogLevel::Info, "[ui]boss button, state " + std::to_string(state) +
                                                (bossRow_ ? ", activity " + std::to_string(bossRow_->id) : ""));
    if (state == BOSS_AWARD) BattlePanelRequests::send(QXUpwardProtocol::BOSS_FIGHT_AWARD, runtime::amf::Value::object());
    else if (state == BOSS_ON && bossRow_)
      openScreen("componentDailyBeatBoss", "QXDailyBeatBossComponent", runtime::amf::Value::array({bossRow_->id}));
  } else {
    return false;
  }
  return true;
}

// The task and timer handlers end before the base class cleans up, since both look up the menu's
// icons.
void TitleMenu::dispose() {
  if (onlineAward_) onlineAward_->dispose();
  onlineAward_.reset();
  bus_.close();
  checkTick_.reset();
  if (checkTimer_) checkTimer_->stop();
  checkTimer_.reset();
  HudMenu::dispose();
}
