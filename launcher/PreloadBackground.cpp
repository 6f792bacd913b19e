/*
 * Loads the skin, then drives a progress bar from a repeating timer until it is full. load() ends
 * in showSkin() with or without a skin, and that starts the timer and reports completion. From
 * then on tick() moves the bar, stopProgress() lifts its ceiling and speeds it up, and messages
 * are accepted. The node pointers taken from the skin may each be null, so they are tested before
 * use.
 */
#include "launcher/PreloadBackground.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/QXGlobalFunction.h"
#include "core/QXRuntimeRandom.h"
#include "launcher/JoinUsNameCanvas.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXTemplateDataManager.h"

using runtime::display::Node;
using runtime::display::TextBox;

namespace {
// Null for a missing parent or one that is not a group, so lookups can be chained without checks
// in between.
Node* child(Node* parent, std::string_view name) {
  if (parent == nullptr || parent->asGroup() == nullptr) return nullptr;
  return parent->asGroup()->childByName(name);
}
TextBox* textChild(Node* parent, std::string_view name) { return dynamic_cast<TextBox*>(child(parent, name)); }
}  // namespace

PreloadBackground::PreloadBackground(runtime::Loop& loop)
    : random([] { return QXRuntimeRandom::random(); }), loop_(loop) {}

// Destroying alive_, the only strong reference, is what expires the weak pointers held by load()
// and tick().
PreloadBackground::~PreloadBackground() {
  *alive_ = false;
  if (ticker_) ticker_->stop();
  if (timer_) timer_->stop();
}

void PreloadBackground::load() {
  std::weak_ptr<bool> alive = alive_;
  QXAssetClassLoader::load(
      SKIN_URL,
      [this, alive](std::shared_ptr<Node>, QXAssetClassLoader::LoaderContext space, const std::any*) {
        if (alive.expired()) return;
        std::shared_ptr<Node> skin;
        // A skin without the expected object leaves the pointer null, and the screen still starts,
        // just bare.
        try {
          skin = QXAssetClassLoader::requireObject(space, SKIN_URL, "EnterGameLoadingBar");
        } catch (const std::runtime_error& e) {
          runtime::trace(runtime::LogLevel::Error, std::string("[PreloadBackground]") + e.what());
        }
        showSkin(std::move(skin));
      },
      {}, {}, nullptr,
      [this, alive] {
        if (alive.expired()) return;
        runtime::trace(runtime::LogLevel::Warn, "[PreloadBackground]no loading-screen skin: the screen runs bare");
        showSkin(nullptr);
      });
}

void PreloadBackground::showSkin(std::shared_ptr<Node> skin) {
  skin_ = std::move(skin);
  if (skin_) {
    addChild(skin_);
    Node* bar = child(skin_.get(), "mc_progress");
    mask_ = child(bar, "mc_mask");
    animation_ = child(bar, "mc_animation");
    percent_ = textChild(skin_.get(), "txt_percent");
    info_ = textChild(skin_.get(), "txt_info");
    tipsField_ = textChild(skin_.get(), "txt_entergameloading_tips");
    if (tipsField_ != nullptr) tipsField_->setVisible(false);
    ticker_ = std::make_shared<JoinUsNameCanvas>(loop_);
    ticker_->setX(50);
    ticker_->setY(50);
    if (skin_->asGroup() != nullptr) skin_->asGroup()->addChild(ticker_);
    ticker_->start();
    if (mask_ != nullptr) {
      // The full width has to be read before the mask is set to zero, as tick() scales from it.
      fullWidth_ = mask_->width();
      mask_->setWidth(0);
    }
    if (animation_ != nullptr) animationStartX_ = animation_->x();
    // The moving clip runs while it moves.
    if (auto* runner = dynamic_cast<runtime::display::Clip*>(animation_)) runner->play();
    showPercent();
  }
  // Set before onLoadComplete runs, so that messages sent from that handler are not dropped.
  shown_ = true;
  startTimer();
  if (onLoadComplete) onLoadComplete();
}

void PreloadBackground::startTimer() {
  timer_ = std::make_unique<runtime::Timer>(loop_, TICK_MS);
  tick_ = timer_->onTimer([this] { tick(); });
  timer_->start();
}

void PreloadBackground::tick() {
  std::weak_ptr<bool> alive = alive_;
  if (onTimer) onTimer();
  // The onTimer handler may have destroyed this object, so no member may be touched before this
  // test.
  if (alive.expired() || ended_) return;
  if (lastProgressSpeed_ > 0) {
    // After stopProgress() the bar moves by a fixed step: from 80 at 5 a tick it is full after
    // four ticks, about 160 ms.
    progress_ = std::min(maxProgress, progress_ + lastProgressSpeed_);
  } else {
    // Until then the step is random, below 0.5 a tick up to 25 percent and below 0.2 after, capped
    // at keyProgress_.
    const double step = random() * (progress_ < maxProgress / 4 ? 0.5 : 0.2);
    progress_ = std::min(keyProgress_, progress_ + step);
  }
  // With a full width of 200, a progress of 80 gives a mask 160 wide and moves the clip 160 from
  // its start.
  if (mask_ != nullptr) mask_->setWidth(progress_ * fullWidth_ / 100);
  if (animation_ != nullptr) animation_->setX(animationStartX_ + progress_ * fullWidth_ / 100);
  showPercent();
  if (progress_ >= maxProgress) {
    ended_ = true;
    if (auto* runner = dynamic_cast<runtime::display::Clip*>(animation_)) runner->stop();
    if (ticker_) ticker_->stop();
    tick_.reset();
    timer_->stop();
    // This code runs inside the timer's own call, so the timer is handed to the loop instead of
    // being destroyed here.
    loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(timer_)));
    if (onProgressEnd) onProgressEnd();
  }
}

void PreloadBackground::showPercent() {
  if (percent_ != nullptr) percent_->setText(std::to_string(runtime::cutInt32(progress_)) + "%");
}

void PreloadBackground::showMessage(const std::string& text) {
  if (!shown_) return;
  // Kept even when the skin has no info field, so message() still answers.
  message_ = text;
  if (info_ != nullptr) info_->setHtmlText(text);
}

void PreloadBackground::showSingleMessage(const std::string& text) {
  if (!shown_) return;
  message_ = text;
  if (info_ != nullptr) info_->setText(text);
}

void PreloadBackground::stopProgress() {
  // The speed is chosen before the ceiling rises: 5 for a bar already waiting at 80, 10 for one
  // still behind.
  lastProgressSpeed_ = progress_ >= keyProgress_ ? 5 : 10;
  keyProgress_ = maxProgress;
}

void PreloadBackground::updateProgress() {
  if (!shown_) return;
  // Tips are gathered on the first call only; later calls just count and rotate.
  if (!tipsPrepared_) {
    tipsPrepared_ = true;
    QXTemplateDataManager* registry = QXTemplateDataManager::instance();
    if (registry != nullptr && registry->dynamicLoadingTips) {
      for (const auto& row : registry->dynamicLoadingTips->getValues()) {
        if (row->category == 1) tips_.push_back(row->content.value_or(""));
      }
    }
    QXGlobalFunction::getRandomArray(tips_);
    if (!tips_.empty()) {
      tip_ = tips_.front();
      if (tipsField_ != nullptr) {
        tipsField_->setText(tip_);
        tipsField_->setVisible(true);
      }
    }
  }
  ++timeCount_;
  // The 250th call shows the next tip and restarts the count; the index wraps, so a single tip
  // simply stays.
  if (timeCount_ >= maxTimeCount && !tips_.empty()) {
    tipIndex_ = (tipIndex_ + 1) % tips_.size();
    timeCount_ = 0;
    tip_ = tips_[tipIndex_];
    if (tipsField_ != nullptr) tipsField_->setText(tip_);
  }
}
