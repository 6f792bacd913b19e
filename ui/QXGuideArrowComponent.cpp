/*
 * Lays the arrow against the edge of the current guide area and the bubble beyond the arrow, and
 * keeps the overlay on top with a repeating timer. Loading the skin builds the parts and starts
 * the timer; later steps are shown when `moveToCurrent` is called again, since the timer changes
 * only the stacking order.
 */
#include "ui/QXGuideArrowComponent.h"

#include <string>

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "runtime/display/Stage.h"
#include "ui/QXUiContext.h"

using runtime::cutInt32;

namespace {
constexpr std::string_view kArrowWho = "[QXGuideArrowComponent]";
}

QXGuideArrowComponent::QXGuideArrowComponent() : QXGuideOverlay(kArrowWho) {
  setMouseEnabled(false);
  setMouseChildren(false);
}

void QXGuideArrowComponent::loadCompleteHandler() {
  setName(NAME);
  if (!buildParts("ArrowIcon", "ClickMe")) return;
  setVisible(false);
  // Comes after the hiding above, so the arrow shows at once if a guide area already exists.
  moveToCurrent();
  if (auto* loop = QXUiContext::current().loop) {
    timer_ = std::make_unique<runtime::Timer>(*loop, KEEP_ON_TOP_MS);
    tick_ = timer_->onTimer([this] { keepOnTop(); });
    timer_->start();
  }
}

void QXGuideArrowComponent::keepOnTop() {
  if (!visible() || stage() == nullptr) return;
  auto& layer = stage()->popUps();
  // Found by name among the pop-ups, which works because `loadCompleteHandler` has set `NAME`.
  runtime::display::Node* self = layer.childByName(NAME);
  if (self == nullptr || layer.numChildren() == 0) return;
  const std::size_t top = layer.numChildren() - 1;
  if (layer.childAt(top) != self) layer.setChildIndex(*self, top);
}

void QXGuideArrowComponent::moveToCurrent() {
  if (QXSession::sceneState() != QXGlobaldef::SELF) {
    setVisible(false);
    return;
  }
  if (!isLoadComplete() || !arrow_ || !bubble_ || !areaSource_) return;
  const auto area = areaSource_();
  // With no current area, visibility and position stay as they were.
  if (!area) return;
  setVisible(true);
  // Filled before measuring, because the bubble's size follows its text.
  bubble_->fill(area->stepText, false);
  const double aw = arrow_->width(), ah = arrow_->height();
  const double bw = bubble_->width(), bh = bubble_->height();
  double ax = 0, ay = 0, bx = 0, by = 0;
  const std::string& d = area->arrowDirection;
  if (d == QXGuideAreaInfo::LEFT || d == QXGuideAreaInfo::RIGHT) {
    // An area at x 100, 50 wide, with LEFT puts a 40 wide arrow at 150 and the bubble at 150 + 40
    // + 2 = 192.
    ax = d == QXGuideAreaInfo::LEFT ? area->x + area->width : area->x - aw;
    ay = cutInt32(area->y + (area->height - ah) / 2);
    ax = cutInt32(ax);
    bx = d == QXGuideAreaInfo::LEFT ? ax + aw + GAP : ax - bw - GAP;
    by = ay + (ah - bh) / 2;
  } else {
    ax = cutInt32(area->x + (area->width - aw) / 2);
    ay = cutInt32(d == QXGuideAreaInfo::UP ? area->y + area->height : area->y - ah);
    bx = ax + (aw - bw) / 2;
    by = d == QXGuideAreaInfo::UP ? ay + ah + GAP : ay - bh - GAP;
  }
  arrow_->setPosition(ax, ay);
  bubble_->clip()->setPosition(cutInt32(bx), cutInt32(by));
  pointArrow(d);
}

void QXGuideArrowComponent::onRemovedFromStage(Event& event) {
  tick_.reset();
  timer_.reset();
  dropArrow();
  QXComponent::onRemovedFromStage(event);
}
