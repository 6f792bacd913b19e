/*
 * Plays a list of hints one after another: `showStep` places one, takes the next from the list and
 * sets a timer that calls `showStep` with it. An empty step ends the chain, hides the overlay and
 * runs the bus key. A start before the skin has loaded is only remembered, and
 * `loadCompleteHandler` repeats it.
 */
#include "ui/QXGuidePassiveComponent.h"

#include <string>

#include "core/QXFunctionManager.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "ui/QXUiContext.h"

using runtime::cutInt32;

namespace {
constexpr std::string_view kPassiveWho = "[QXGuidePassiveComponent]";
}

QXGuidePassiveComponent::QXGuidePassiveComponent() : QXGuideOverlay(kPassiveWho) {}

void QXGuidePassiveComponent::loadCompleteHandler() {
  if (!buildParts("PassiveGuideArrow", "PassiveGuideText")) return;
  hide();
  if (startAsked_) {
    show();
    startShowStep(guideInfos_);
  }
}

void QXGuidePassiveComponent::startShowStep(Steps steps) {
  guideInfos_ = std::move(steps);
  startAsked_ = true;
  if (!isLoadComplete() || !bubble_) return;
  isProcessing_ = true;
  showStep(takeStep());
}

std::optional<QXGuideAreaInfo> QXGuidePassiveComponent::takeStep() {
  if (!guideInfos_ || guideInfos_->empty()) return std::nullopt;
  QXGuideAreaInfo step = guideInfos_->front();
  // The list is shared with the caller, who sees the step disappear.
  guideInfos_->erase(guideInfos_->begin());
  return step;
}

void QXGuidePassiveComponent::showStep(std::optional<QXGuideAreaInfo> step) {
  // A new sequence may start while a step is showing; its old timer must not fire into the new
  // one.
  cancelTimeout();
  if (!step) {
    hide();
    // The flags are cleared before the bus key runs, so its handler finds the sequence finished.
    isProcessing_ = false;
    startAsked_ = false;
    QXFunctionManager::instance().executeFunction(PASSIVE_GUIDE_COMPLETE);
    return;
  }
  place(*step);
  auto* loop = QXUiContext::current().loop;
  if (loop == nullptr) return;
  // Taken ahead of time: with steps A, B and C, only C is left in the list while A shows. B
  // follows at 4 s, C at 8 s and the end at 12 s.
  auto next = takeStep();
  std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
  // The timer holds the overlay weakly and does nothing if it is gone.
  timeout_ = loop->addTimer(STEP_MS, [self, next] {
    auto screen = std::static_pointer_cast<QXGuidePassiveComponent>(self.lock());
    if (!screen) return;
    screen->timeout_.reset();
    screen->showStep(next);
  });
}

void QXGuidePassiveComponent::place(const QXGuideAreaInfo& step) {
  bubble_->fill(step.stepText, true);
  const double bw = bubble_->width(), bh = bubble_->height();
  // Centres the bubble in the 120 x 50 text area: one 80 wide at step x 100 lands at 120.
  const double bx = cutInt32(step.x + (ORIG_TEXTAREA_WIDTH - bw) / 2);
  const double by = cutInt32(step.y + (ORIG_TEXTAREA_HEIGHT - bh) / 2);
  bubble_->clip()->setPosition(bx, by);
  const double aw = arrow_->width(), ah = arrow_->height();
  const std::string& d = step.arrowDirection;
  double ax = bx + (bw - aw) / 2, ay = by + (bh - ah) / 2;
  // Here the direction names the side of the bubble the arrow stands on; whatever is not left,
  // right or up goes below.
  if (d == QXGuideAreaInfo::LEFT) ax = bx - aw;
  else if (d == QXGuideAreaInfo::RIGHT) ax = bx + bw - 5;
  else if (d == QXGuideAreaInfo::UP) ay = by - ah;
  else ay = by + bh - 3;
  arrow_->setPosition(cutInt32(ax), cutInt32(ay));
  pointArrow(d);
}

void QXGuidePassiveComponent::cancelTimeout() {
  if (!timeout_) return;
  if (auto* loop = QXUiContext::current().loop) loop->cancelTimer(*timeout_);
  timeout_.reset();
}

void QXGuidePassiveComponent::dispose() {
  cancelTimeout();
  // Lets go of the shared list without emptying it; steps not yet taken stay with the caller.
  guideInfos_.reset();
  startAsked_ = false;
  isProcessing_ = false;
}

void QXGuidePassiveComponent::onRemovedFromStage(Event& event) {
  dispose();
  QXComponent::onRemovedFromStage(event);
}
