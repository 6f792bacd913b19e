/*
 * Animates a loading bar from a repeating timer. Once the skin is there, initializeView picks out
 * its parts and starts the timer; each tick advances the FightLoadingProgress model, and show
 * copies the model's state onto the skin. The timer is dropped when the model reports its end or
 * the screen is disposed of. Since no ticks come without a skin, the error path ends the model
 * directly.
 */
#include "battle/module/QXFightLoadingComponent.h"

#include <cmath>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXRuntimeRandom.h"
#include "runtime/Loop.h"
#include "runtime/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXDynamicLoadingTipsTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"

namespace {

constexpr int kBattleTips = 2;

// Collects the tips of one category, a row without content counting as an empty text. It is handed
// to the progress model as a function, so the table is read when the model asks, not when the
// screen is built.
std::vector<std::string> battleTips() {
  std::vector<std::string> tips;
  for (const auto& row : tables::allRows(&QXTemplateDataManager::dynamicLoadingTips))
    if (row->category == kBattleTips) tips.push_back(row->content.value_or(""));
  return QXGlobalFunction::getRandomArray(tips);
}

// Accepts a null parent and returns null for it, so lookups can be chained: without "mc_progress",
// both "mc_mask" and "mc_animation" come out null and are skipped later.
runtime::display::Node* part(runtime::display::Node* parent, std::string_view name) {
  const runtime::display::Group* group = parent ? parent->asGroup() : nullptr;
  return group ? group->childByName(name) : nullptr;
}

}  // namespace

std::string QXFightLoadingComponent::LOAD_MSG_LOAD_ASSETS() { return QXCoreServices::localMessage("loadMatterResource"); }
std::string QXFightLoadingComponent::LOAD_MSG_CONNET_GAME_SERVER() {
  return QXCoreServices::localMessage("connectSevers");
}

QXFightLoadingComponent::QXFightLoadingComponent(runtime::Loop& loop)
    : loop_(loop), progress_([] { return QXRuntimeRandom::random(); }, battleTips) {
  setAssetId(SKIN);
  setAssetName(SKIN);
}

QXFightLoadingComponent::~QXFightLoadingComponent() = default;

void QXFightLoadingComponent::initializeView() {
  QXBaseComponent::initializeView();
  runtime::display::Node* skin = mainClip().get();
  if (auto* background = dynamic_cast<runtime::display::Clip*>(part(skin, "mc_bg"))) {
    background->setMouseEnabled(false);
    // A random value of 0.7 gives 3 * 0.7 = 2.1, floored to 2, hence "frame_2".
    background->gotoAndStop("frame_" + std::to_string(static_cast<int>(std::floor(3 * QXRuntimeRandom::random()))));
  }
  tips_ = dynamic_cast<runtime::display::TextBox*>(part(skin, "txt_enterbattleloading_tips"));
  if (tips_) tips_->setVisible(false);
  percent_ = dynamic_cast<runtime::display::TextBox*>(part(skin, "txt_progress"));
  runtime::display::Node* bar = part(skin, "mc_progress");
  mask_ = part(bar, "mc_mask");
  animation_ = part(bar, "mc_animation");
  if (mask_) {
    // The full width has to be read before the mask is set to 0, because show scales every later
    // width from it.
    barWidth_ = mask_->width();
    mask_->setWidth(0);
  }
  if (animation_) animationStartX_ = animation_->x();
  if (auto* runner = dynamic_cast<runtime::display::Clip*>(animation_)) runner->gotoAndPlay(1);
  // Centred now that the skin gives the screen its size.
  QXCompomentManager::adjustComponentPosition(*this);
  timer_ = std::make_unique<runtime::Timer>(loop_, FightLoadingProgress::STEP_MS);
  tick_ = timer_->onTimer([this] { step(); });
  timer_->start();
  loadMsg_ = LOAD_MSG_LOAD_ASSETS();
  progress_.start();
}

// The end callback may dispose of this screen during progress_.step(). That is why the timer is
// tested again below, and why show checks each part, which dispose sets to null.
void QXFightLoadingComponent::step() {
  const bool ended = progress_.step();
  show();
  if (!ended) return;
  tick_.reset();
  if (timer_) {
    timer_->stop();
    // This runs inside the timer's own event, so the timer is handed to the loop instead of being
    // destroyed while its call is still active.
    loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(timer_)));
  }
}

void QXFightLoadingComponent::show() {
  if (tips_ && progress_.tipShown()) {
    tips_->setText(progress_.currentTip());
    tips_->setVisible(true);
  }
  if (percent_) percent_->setText(progress_.progressText());
  // With a bar 300 wide and progress 40, front is 120: the mask becomes 120 wide and the animation
  // moves 120 right of its starting place.
  const double front = progress_.progress() * barWidth_ / 100;
  if (mask_) mask_->setWidth(front);
  if (animation_) animation_->setX(animationStartX_ + front);
}

// The callback has to be stored before finishNow can deliver it. This covers a skin that failed
// before the end was asked for; loadErrorHandler covers the reverse order.
void QXFightLoadingComponent::stopProgress(std::function<void()> done) {
  progress_.stopProgress(std::move(done));
  if (skinFailed_) progress_.finishNow();
}

void QXFightLoadingComponent::loadErrorHandler() {
  skinFailed_ = true;
  if (progress_.stopSpeed() > 0) progress_.finishNow();
  QXBaseComponent::loadErrorHandler();
}

// Can be called twice, as when closeComponent follows an earlier dispose: the timer and the parts
// are null by then. The parts are cleared because they are plain pointers into the skin, which
// this class does not own through them.
void QXFightLoadingComponent::dispose() {
  tick_.reset();
  if (timer_) {
    timer_->stop();
    loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(timer_)));
  }
  if (auto* runner = dynamic_cast<runtime::display::Clip*>(animation_)) runner->stop();
  progress_.dropCallback();
  mask_ = animation_ = nullptr;
  percent_ = tips_ = nullptr;
}

void QXFightLoadingComponent::closeComponent() {
  dispose();
  QXBaseComponent::closeComponent();
}
