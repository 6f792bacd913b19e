/*
 * Plays the die as a small state machine driven by one repeating timer. show() stores the caller's
 * routine and opens the screen, initializeView starts clip and timer, and tick() moves through the
 * phases until it runs the routine and closes.
 */
#include "features/rewards/screens/QXRandomGriddleAction.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"
#include "runtime/display/Clip.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;

namespace {
// The routine of the die that runs, kept for the class.
struct DieSlot {
  std::function<void()> onDone;
};
}  // namespace

void QXRandomGriddleAction::show(std::int32_t points, std::function<void()> onDone) {
  // Stored before the screen opens, so the routine is in place however early the die starts.
  QXContext::current().slot<DieSlot>().onDone = std::move(onDone);
  HudMenu::openScreen(ComponentType::COMPONENT_RANDOM_GRIDDLE_ACTION, "QXRandomGriddleAction", Value::array({points}));
}

QXRandomGriddleAction::QXRandomGriddleAction() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

QXRandomGriddleAction::~QXRandomGriddleAction() = default;

void QXRandomGriddleAction::initializeView() {
  // Data that is not an array counts as one point.
  points_ = data().isArray() ? data()[0].toInt() : 1;
  if (const auto& skin = mainClip()) skin->gotoAndPlay(1);
  QXCompomentManager::adjustComponentPosition(*this);
  timer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), TICK_MS);
  ticking_ = timer_->onTimer([this] { tick(); });
  timer_->start();
  runtime::trace(runtime::LogLevel::Info, "[ui]die rolls for " + std::to_string(points_));
}

// Also reached with the timer already stopped by tick(). The loop takes over the timer, so it is
// not destroyed within this call.
void QXRandomGriddleAction::removeCallBacks() {
  ticking_.reset();
  if (timer_) {
    timer_->stop();
    QXCoreServices::loop().deferRelease(std::shared_ptr<runtime::Timer>(std::move(timer_)));
  }
}

void QXRandomGriddleAction::tick() {
  const auto& skin = mainClip();
  if (phase_ == 1) {
    // Without a skin there is no frame to wait for, so the roll counts as over.
    if (!skin || skin->currentFrame() >= ROLL_FRAMES) phase_ = 2;
    return;
  }
  if (phase_ == 2) {
    stopOnFace();
    phase_ = 3;
    return;
  }
  ++ticks_;
  if (ticks_ == MESSAGE_TICK) {
    QXScrollMessage::normal(QXGlobalFunction::getLocalMessage("getPrincessBlessing"));
    QXScrollMessage::normal(QXGlobalFunction::getLocalMessage("propsCount") + std::to_string(points_));
  }
  // Counting starts after the face is set: 21 ticks of 100 ms keep it in view for about 2.1
  // seconds.
  if (ticks_ < CLOSE_TICK) return;
  if (skin) skin->stop();
  timer_->stop();
  // The slot is emptied before the routine runs, so a show() called from inside it keeps its new
  // routine.
  auto onDone = std::exchange(QXContext::current().slot<DieSlot>().onDone, nullptr);
  runtime::trace(runtime::LogLevel::Info, "[ui]die done at " + std::to_string(points_));
  if (onDone) onDone();
  QXCompomentManager::close(ComponentType::COMPONENT_RANDOM_GRIDDLE_ACTION);
}

void QXRandomGriddleAction::stopOnFace() {
  const auto& skin = mainClip();
  if (!skin) return;
  std::vector<std::pair<int, std::string>> faces;
  for (const auto& [label, frame] : skin->def()->labels()) faces.emplace_back(frame, label);
  // The frame comes first in each pair, so this sorts by timeline position and not by label name.
  std::sort(faces.begin(), faces.end());
  if (faces.empty()) {
    skin->stop();
    return;
  }
  // With six faces, 9 points give index 5 and 0 points give index 0.
  const auto face = static_cast<std::size_t>(std::clamp<std::int32_t>(points_, 1, static_cast<std::int32_t>(faces.size())) - 1);
  skin->gotoAndStop(std::string_view(faces[face].second));
  runtime::trace(runtime::LogLevel::Info, "[ui]die shows " + faces[face].second);
}
