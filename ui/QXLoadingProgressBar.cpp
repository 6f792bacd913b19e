#include "ui/QXLoadingProgressBar.h"

#include <string>

#include "runtime/numbers.h"

#include "core/QXContext.h"
#include "runtime/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "ui/QXUiContext.h"

namespace {

constexpr double kWidth = 240;
constexpr double kHeight = 40;
constexpr int kFakeLimit = 20;
constexpr std::int64_t kFakeStepMs = 1000;

struct BarState {
  std::shared_ptr<runtime::display::Group> bar;
  std::shared_ptr<runtime::display::Group> fill;
  std::shared_ptr<runtime::display::TextBox> label;
  int percent = 0;
  runtime::Loop::TimerId creep = 0;
  ~BarState() {
    if (creep != 0 && QXContext::hasCurrent()) {
      if (auto* loop = QXUiContext::current().loop) loop->cancelTimer(creep);
    }
  }
};

BarState& state() { return QXContext::current().slot<BarState>(); }

void show(BarState& s, int percent) {
  s.percent = percent;
  s.fill->graphics().clear();
  s.fill->graphics().beginFill(0x33AA33);
  s.fill->graphics().drawRect(4, 4, (kWidth - 8) * percent / 100.0, kHeight - 8);
  s.fill->graphics().endFill();
  s.label->setText(std::to_string(percent) + "%");
}

void scheduleCreep(BarState& s) {
  runtime::Loop* loop = QXUiContext::current().loop;
  if (loop == nullptr) return;
  s.creep = loop->addTimer(kFakeStepMs, [] {
    BarState& st = state();
    st.creep = 0;
    if (!st.bar || st.percent >= kFakeLimit) return;
    show(st, st.percent + 1);
    scheduleCreep(st);
  });
}

}  // namespace

runtime::display::Group& QXLoadingProgressBar::open(bool modal) {
  BarState& s = state();
  auto& stage = QXUiContext::stageOf();
  if (s.bar) {
    stage.popUpManager().bringToFront(*s.bar);
    return *s.bar;
  }
  s.bar = std::make_shared<runtime::display::Group>();
  s.bar->setName("QXLoadingProgressBar");
  s.bar->graphics().beginFill(0x222222, 0.9);
  s.bar->graphics().drawRect(0, 0, kWidth, kHeight);
  s.bar->graphics().endFill();
  s.fill = std::make_shared<runtime::display::Group>();
  s.bar->addChild(s.fill);
  s.label = std::make_shared<runtime::display::TextBox>();
  s.label->setWidth(kWidth);
  s.label->setHeight(kHeight);
  s.label->setFormat(16, 0xFFFFFF, true);
  s.label->setY(8);
  s.label->setX(kWidth / 2 - 16);
  s.label->setMouseEnabled(false);
  s.bar->addChild(s.label);
  show(s, 0);
  stage.popUpManager().addPopUp(s.bar, modal, runtime::display::PopUpChildList::PopUp);
  stage.popUpManager().centerPopUp(*s.bar);
  scheduleCreep(s);
  return *s.bar;
}

void QXLoadingProgressBar::close() {
  BarState& s = state();
  if (!s.bar) return;
  if (s.creep != 0) {
    if (auto* loop = QXUiContext::current().loop) loop->cancelTimer(s.creep);
    s.creep = 0;
  }
  auto bar = std::move(s.bar);
  s.fill.reset();
  s.label.reset();
  QXUiContext::stageOf().popUpManager().removePopUp(*bar);
}

void QXLoadingProgressBar::update(double fraction) {
  BarState& s = state();
  if (!s.bar || !(fraction >= 0)) return;
  const int whole = fraction >= 1 ? 100 : runtime::cutInt32(fraction * 100);
  if (whole > s.percent) show(s, whole);
}

bool QXLoadingProgressBar::isOpen() { return static_cast<bool>(state().bar); }
int QXLoadingProgressBar::percent() { return state().percent; }
