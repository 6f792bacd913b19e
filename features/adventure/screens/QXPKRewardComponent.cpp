/*
 * Turns the result handed over in data() into a gift bar, a victory or defeat clip and, for a
 * taken warrior, a line with the name. A one-shot timer then parks the clips on their end frame. A
 * click on either button claims the reward, closes the replay and this popup and asks for the
 * arena again; closeComponent undoes what initializeView set up.
 */
#include "features/adventure/screens/QXPKRewardComponent.h"

#include <string>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;

QXPKRewardComponent::QXPKRewardComponent(ArenaScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXPKRewardComponent::initializeView() {
  QXBaseComponent::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  // Without a main clip nothing is built: giftId_ stays 0 and no timer runs.
  if (!mainClip()) return;
  const Group& view = *mainClip();
  result_ = data().at(0).toBool();
  const std::int32_t outcome = data().at(2).toInt();
  const std::int32_t manor = services_.account ? services_.account->manorLvl : 0;
  // The gift follows from the outcome kind and the manor level, not from result_; without an
  // account the level counts as 0.
  giftId_ = QXFormulaUtil::runFormulaInt("arena_battle_award", {{"type", outcome}, {"manor_lv", manor}});
  const auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, giftId_);
  QXAwardUtil::showMCAwardBar(SkinParts::group(view, "mc_award_bar"), gift.get());
  if (auto* deflower = SkinParts::field(view, "txt_deflower")) {
    deflower->setVisible(outcome == OUTCOME_TAKEN);
    if (outcome == OUTCOME_TAKEN) {
      // The name is escaped because it goes into HTML text: a "<" in it must show as a character
      // and not open a tag.
      const std::string name = "<font color='#1BB44D'>" + QXGlobalFunction::escapeHtml(data().at(3).toText()) + "</font>";
      deflower->setHtmlText(QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("deflowerWarrior"), {&name, 1}));
    }
  }
  auto* win = dynamic_cast<Clip*>(view.childByName("mc_win"));
  auto* fail = dynamic_cast<Clip*>(view.childByName("mc_fail"));
  for (Clip* c : {win, fail})
    if (c) SkinParts::quiet(c);
  if (win) win->setVisible(result_);
  if (fail) fail->setVisible(!result_);
  if (Clip* shown = result_ ? win : fail) shown->gotoAndPlay(1);
  endTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), result_ ? WIN_END_MS : FAIL_END_MS, 1);
  // The handler holds plain pointers into the skin, so its subscription must end before the skin
  // goes; closeComponent drops it ahead of the base class.
  endTick_ = endTimer_->onTimer([win, fail] {
    for (Clip* c : {win, fail})
      if (c) c->gotoAndStop("frame_end");
  });
  endTimer_->start();
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]pk reward ") + (result_ ? "victory" : "defeat") + " gift " +
                                              std::to_string(giftId_) + " outcome " + std::to_string(outcome));
}

void QXPKRewardComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name != "btn_close" && name != "btn_award") return;
  // Copied to a local because the last call comes after this popup has been closed. The claim is
  // sent before the refresh, so the two requests leave in that order.
  QXArenaInfoManager* arena = services_.arena;
  if (arena) arena->sendRecePkReward();
  QXCompomentManager::close(ComponentType::COMPONENT_PK);
  QXCompomentManager::close(ComponentType::COMPONENT_PK_REWARD);
  if (arena) arena->sendAreanInfoToService();
}

void QXPKRewardComponent::closeComponent() {
  if (mainClip()) {
    QXAwardUtil::removeMCAwardBar(SkinParts::group(*mainClip(), "mc_award_bar"));
    for (std::string_view name : {"mc_win", "mc_fail"})
      if (auto* c = dynamic_cast<Clip*>(mainClip()->childByName(name))) c->stop();
  }
  endTick_.reset();
  endTimer_.reset();
  QXBaseComponent::closeComponent();
}
