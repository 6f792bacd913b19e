/*
 * Draws the next trials gift, or one combined entry when several wait, from the numbers held by
 * the shared trials manager. refresh() does all the drawing; it runs once when the view is built
 * and again on each update event until removeCallBacks closes the scope. The pointer handlers
 * recompute the pending count from the manager instead of keeping a copy, so tip and panel follow
 * the same numbers.
 */
#include "features/adventure/screens/QXTrialsGiftComponent.h"

#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "core/QXCoreServices.h"
#include "enum/ComponentType.h"
#include "features/adventure/QXTrialClassInfoManager.h"
#include "features/adventure/screens/TrialsAwardLines.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXToolTip.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

namespace {
// Only the address matters: paired with this it forms the id of the callback, and the value is not
// read.
const char kUpdate = 0;
}

QXTrialsGiftComponent::QXTrialsGiftComponent() : trials_(QXTrialClassInfoManager::current()) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXTrialsGiftComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_TRIALS_REWARD_INFO, QXFunctionId{this, &kUpdate},
                        [this](const QXFunctionArgs&) { refresh(); });
}

// The callback captures a bare this, so it must be dropped before the popup goes away.
void QXTrialsGiftComponent::removeCallBacks() { bus_.close(); }

void QXTrialsGiftComponent::initializeView() {
  QXBaseComponent::initializeView();
  refresh();
  QXCompomentManager::adjustComponentPosition(*this);
}

// Each 10 waves earn one gift, and the integer division drops a started ten: trialsMaxBatch 37
// gives reached 3. With received 1, pending is 2 and the combined entry shows batch 30. With
// received 2, pending is 1 and the single gift of batch 30 is shown.
void QXTrialsGiftComponent::refresh() {
  const auto& skin = mainClip();
  if (!skin || trials_ == nullptr) return;
  const std::int32_t received = trials_->trialsAwardIndex();
  const std::int32_t reached = trials_->trialClassInfo().trialsMaxBatch / 10;
  const std::int32_t pending = reached - received;
  if (auto* receive = dynamic_cast<runtime::display::Clip*>(skin->childByName("mc_receive_reward")))
    receive->gotoAndStop(std::string_view(trials_->isCanReceiveTrialsReward() ? "frame_normal" : "frame_disabled"));
  const runtime::display::Group* info = SkinParts::group(*skin, "mc_reward_info");
  runtime::display::Group* loader = info != nullptr ? SkinParts::group(*info, "mc_loader") : nullptr;
  if (pending > 1) {
    SkinParts::setBold(info, "txt_name", QXCoreServices::localMessage("gifts"));
    SkinParts::setBold(info, "txt_count", "x1");
    if (loader != nullptr)
      QXUiFunction::showPicture(*loader, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ITEM_ASSETS_ID, "trials_gift",
                                                                               QXGlobaldef::ASSET_TYPE_GIF));
    SkinParts::setBold(skin.get(), "txt_trials_batch", std::to_string(10 * reached));
  } else {
    // Also taken when pending is 0, so the popup then previews the gift still to be earned; the
    // receive control's frame tells the two cases apart.
    if (const auto item = TrialsAwardLines::firstAward(trials_->getGiftTemp())) {
      SkinParts::setBold(info, "txt_name", item->type);
      SkinParts::setBold(info, "txt_count", runtime::numberToText(item->count));
      if (loader != nullptr && !item->source.empty()) QXUiFunction::showPicture(*loader, item->source);
    }
    SkinParts::setBold(skin.get(), "txt_trials_batch", std::to_string(10 * (received + 1)));
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]trials gift popup: received " + std::to_string(received) + ", pending " +
                                              std::to_string(pending));
}

void QXTrialsGiftComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_TRIALS_GIFT);
  else if (name == "btn_receive_gift" && trials_ != nullptr) trials_->sendTrialsRewadInfoToService();
}

// The tip follows the same split as refresh(). One gift or none pending gives just the type of the
// next award; more give one line per waiting gift, so received 1 and reached 3 list gifts 2 and 3.
// Gifts without a first award add no line, and an empty list shows no tip.
void QXTrialsGiftComponent::onMouseOver(Event& event) {
  if (targetName(event) != "btn_reward_info" || trials_ == nullptr) return;
  const std::int32_t received = trials_->trialsAwardIndex();
  const std::int32_t pending = trials_->trialClassInfo().trialsMaxBatch / 10 - received;
  std::vector<std::string> lines;
  if (pending <= 1) {
    if (const auto item = TrialsAwardLines::firstAward(trials_->getGiftTemp())) lines.push_back(item->type);
  } else {
    for (std::int32_t k = received + 1; k <= received + pending; ++k)
      if (const auto line = TrialsAwardLines::firstAwardLine(QXTrialClassInfoManager::giftOf(k))) lines.push_back(*line);
  }
  if (!lines.empty()) QXToolTip::showTextTip(lines, false);
}

void QXTrialsGiftComponent::onMouseOut(Event& /*event*/) { QXToolTip::hide(); }
