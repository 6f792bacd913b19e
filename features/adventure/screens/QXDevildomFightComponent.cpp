/*
 * Draws a trials screen from the shared trials manager: the runs or purchases left, the scores,
 * and a wheel of consecutive waves with gift marks. The wheel is filled once during setup, and
 * each mark carries its own tooltip lines for onMouseOver() to read back. Later bus events refresh
 * only the gift button, the start control and the last mark. Starting a fight is left to the
 * manager's start rule, which gets the start and the closing of the screen as a callback.
 */
#include "features/adventure/screens/QXDevildomFightComponent.h"

#include <string>
#include <vector>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXTrialClassInfoManager.h"
#include "features/adventure/screens/TrialsAwardLines.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTip.h"
#include "ui/SkinParts.h"

using runtime::display::Clip;
using runtime::display::Group;

namespace {

// Its address, paired with this, identifies the registration on the bus.
const char kGiftButton = 0;

Clip* devildomClipIn(const Group& parent, std::string_view name) { return dynamic_cast<Clip*>(parent.childByName(name)); }

// The mark's tooltip: "batchReward" with the wave and the gift's first award, split at every "#".
std::vector<std::string> markLines(std::int32_t wave) {
  // Gifts are numbered by tens of waves, so wave 30 asks for gift 3. A gift without an award line
  // gives no lines, and onMouseOver() then shows no tip.
  const auto line = TrialsAwardLines::firstAwardLine(QXTrialClassInfoManager::giftOf(wave / 10));
  if (!line) return {};
  // The order matters: the wave fills the message's first parameter and the award line its second.
  const std::string values[] = {std::to_string(wave), *line};
  const std::string text = QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("batchReward"), values);
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Each pass takes the text before the next "#"; the rest is added after the loop. "a#b" gives
  // two lines, a text without "#" gives one, and a "#" at the end gives an empty last line.
  for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  lines.push_back(text.substr(from));
  return lines;
}

}  // namespace

// The manager is taken once, is not owned and may be null. initializeView() and the event paths
// test it, whereas showRuns() and fillWheel() rely on having been called after that test.
QXDevildomFightComponent::QXDevildomFightComponent() : trials_(QXTrialClassInfoManager::current()) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXDevildomFightComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_TRIALS_GIFT_BTN, QXFunctionId{this, &kGiftButton}, [this](const QXFunctionArgs&) {
    updateGiftButton();
    // The mark was placed during setup, so it must be hidden here once its gift has been taken. It
    // is null if the wheel showed no mark.
    if (lastMark_ != nullptr && trials_ != nullptr) lastMark_->setVisible(trials_->isCanReceiveTrialsReward());
  });
}

void QXDevildomFightComponent::removeCallBacks() { bus_.close(); }

void QXDevildomFightComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  if (!skin || trials_ == nullptr) return;
  showRuns();
  const QXTrialClassInfo& info = trials_->trialClassInfo();
  SkinParts::setText(skin.get(), "txt_last_wave", std::to_string(info.trialsMaxBatch));
  SkinParts::setText(skin.get(), "txt_top_score", std::to_string(info.trialsScore));
  SkinParts::setText(skin.get(), "txt_cur_wave", std::to_string(info.preStartBatch()));
  // The label counts down as resurveBatch() grows: with a count of 10 and a batch of 3 the wheel
  // plays "frame_run_7".
  const std::string label = "frame_run_" + std::to_string(QXTrialClassInfo::trialResurveCount() - info.resurveBatch());
  if (const Group* effect = SkinParts::group(*skin, "mc_effect")) {
    if (Clip* wheel = devildomClipIn(*effect, "mc_wheel")) {
      // A missing label is only logged; the wheel is still filled below.
      if (!wheel->gotoAndPlay(label)) runtime::trace(runtime::LogLevel::Warn, "[ui]trials wheel has no label " + label);
      // The wheel's label clips stand on every frame of our skin, so they are filled at once.
      fillWheel(*wheel);
    }
  }
  updateGiftButton();
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]trials screen: runs left " + std::to_string(info.leftTrialsCount) +
                                              ", best " + std::to_string(info.trialsMaxBatch) + ", next start " +
                                              std::to_string(info.preStartBatch()) + ", wheel " + label);
}

// Shows one of three states: runs left, with the purchase part hidden; no runs but purchases left,
// with the next price; or neither, with the purchase part hidden again. The caller must have
// checked the skin and trials_.
void QXDevildomFightComponent::showRuns() {
  const auto& skin = mainClip();
  const QXTrialClassInfo& info = trials_->trialClassInfo();
  Clip* tip = devildomClipIn(*skin, "mc_left_count_tip");
  Clip* buy = devildomClipIn(*skin, "mc_trial_info");
  if (info.leftTrialsCount > 0) {
    if (tip != nullptr) {
      tip->gotoAndStop(std::string_view("frame_can"));
      SkinParts::setText(tip, "txt_buy_count_tip", std::to_string(info.leftTrialsCount));
    }
    if (buy != nullptr) buy->setVisible(false);
    return;
  }
  if (tip != nullptr) tip->gotoAndStop(std::string_view("frame_cant"));
  const std::int32_t left = trials_->purchasesLeft();
  if (buy == nullptr) return;
  buy->setVisible(left > 0);
  if (left <= 0) return;
  SkinParts::setText(buy, "txt_gold", std::to_string(trials_->nextPurchasePrice()));
  // The VIP level is used directly as the token's frame number; without an account the token stays
  // on its present frame.
  if (Clip* token = devildomClipIn(*buy, "mc_vip_token"); token != nullptr && trials_->account() != nullptr)
    token->gotoAndStop(trials_->account()->vipLvl());
  SkinParts::setText(buy, "txt_vip_count", std::to_string(left));
}

// Label i stands for wave first + i, so a start at 25 fills the labels with 25 to 34. Labels
// missing from the skin are skipped without shifting the others.
void QXDevildomFightComponent::fillWheel(Group& wheel) {
  const std::int32_t first = trials_->trialClassInfo().preStartBatch();
  const std::int32_t collected = trials_->trialsAwardIndex();
  std::string marked;
  for (int i = 0; i < WHEEL_LABELS; ++i) {
    const Group* label = SkinParts::group(wheel, "mc_txt_" + std::to_string(i));
    if (label == nullptr) continue;
    const std::int32_t wave = first + i;
    if (auto* field = SkinParts::field(*label, "txt_batch")) {
      field->setInput(false);
      SkinParts::setBold(label, "txt_batch", std::to_string(wave));
    }
    runtime::display::Node* mark = label->childByName("mc_trials");
    if (mark == nullptr) continue;
    // A mark needs a multiple of ten whose gift number lies above the collected index: wave 30 is
    // gift 3, marked when 2 are collected but not when 3 are. The first test keeps out wave 0,
    // which would pass the remainder test.
    const bool gift = wave > 0 && wave % 10 == 0 && wave / 10 > collected;
    mark->setVisible(gift);
    if (!gift) continue;
    // The lines are stored on the mark itself, so the hover handler needs no wave number. It reads
    // them as a vector of strings, so the stored type must stay the same.
    mark->setProperty(std::string(TIP_LINES), markLines(wave));
    // One pointer is enough because ten consecutive waves contain exactly one multiple of ten. A
    // larger WHEEL_LABELS could show several marks, and only the last would be refreshed.
    lastMark_ = mark;
    marked += (marked.empty() ? "" : ",") + std::to_string(wave);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]trials wheel " + std::to_string(first) + "-" +
                                              std::to_string(first + WHEEL_LABELS - 1) + ", marks [" + marked + "]");
}

// The two controls exclude each other: while a gift can be received the start control is hidden,
// so the gift has to be collected first.
void QXDevildomFightComponent::updateGiftButton() {
  const auto& skin = mainClip();
  if (!skin || trials_ == nullptr) return;
  const bool gift = trials_->isCanReceiveTrialsReward();
  if (auto* button = skin->childByName("btn_trials_gift")) button->setVisible(gift);
  if (auto* start = skin->childByName("mc_start_fight")) start->setVisible(!gift);
}

void QXDevildomFightComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_TRIAL_CLASS);
  } else if (name == "btn_trials_gift") {
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_TRIALS_GIFT, "QXTrialsGiftComponent",
                                       runtime::amf::Value::null(), true, "popup");
  } else if (name == "btn_start_fight" && trials_ != nullptr) {
    // The callback captures the manager's pointer and not this, so it needs no member of the
    // screen if the rule runs it later. The screen closes only when the rule runs the callback,
    // after the fight has been started.
    QXTrialClassInfoManager* trials = trials_;
    trials_->applyStartRule([trials] {
      trials->startToTrialFight();
      QXCompomentManager::close(ComponentType::COMPONENT_TRIAL_CLASS);
    });
  }
}

void QXDevildomFightComponent::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_instruct") {
    std::vector<std::string> lines;
    // The keys are listed in the order in which their lines appear in the tip.
    for (const char* key : {"shilianjihui", "rongyujifen", "zuigaopaiming", "jifenbudiejia"})
      lines.push_back(QXCoreServices::localMessage(key));
    QXToolTip::showTextTip(lines, false);
  } else if (name == "mc_trials" && event.target() != nullptr) {
    const auto* held = event.target()->property(std::string(TIP_LINES));
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // such a mark simply shows no tip.
    const auto* lines = held != nullptr ? std::any_cast<std::vector<std::string>>(held) : nullptr;
    if (lines != nullptr && !lines->empty()) QXToolTip::showTextTip(*lines, false);
  }
}

// The target is not examined, as both kinds of tip are hidden by the same call.
void QXDevildomFightComponent::onMouseOut(Event& /*event*/) { QXToolTip::hide(); }
