/*
 * Shows one loading bar per context, whose percentage only rises while it is open. Until real
 * progress passes 20, a timer adds one percent each second so that the bar keeps moving. `open`
 * builds the bar and starts this creep, `update` reports real progress, and `close` stops the
 * timer and removes the bar. All of them, and the timer, share the `BarState` in the context's
 * slot.
 */
#include "ui/QXLoadingProgressBar.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/QXContext.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "ui/QXUiContext.h"

namespace {

constexpr int kFakeLimit = 20;
constexpr std::int64_t kFakeStepMs = 1000;
constexpr const char* kSkinClass = "LoadingProgressBar";

// The plain pointers refer to children of `bar` and are valid only while it is held, so `close`
// clears them together. A `creep` of 0 means no timer is waiting.
struct BarState {
  std::shared_ptr<runtime::display::Group> bar;
  runtime::display::TextBox* label = nullptr;
  runtime::display::Node* track = nullptr;   // mc_wide: the bar that the mask uncovers
  runtime::display::Node* mask = nullptr;    // mc_mask
  runtime::display::Node* marker = nullptr;  // mc_rabbit
  int percent = -1;                          // the highest shown
  runtime::Loop::TimerId creep = 0;
  ~BarState() {
    // The state may be destroyed when no context is current, and then there is no loop to look up.
    if (creep != 0 && QXContext::hasCurrent()) {
      if (auto* loop = QXUiContext::current().loop) loop->cancelTimer(creep);
    }
  }
};

BarState& barState() { return QXContext::current().slot<BarState>(); }

runtime::display::Node* part(runtime::display::Group& bar, std::string_view name) { return bar.childByName(name); }

// The skin from the shared class space; without it a plain percentage, and
// the missing class said once per bar.
std::shared_ptr<runtime::display::Group> makeBar(BarState& s) {
  std::shared_ptr<runtime::display::Group> bar;
  try {
    bar = std::dynamic_pointer_cast<runtime::display::Group>(
        QXAssetClassLoader::requireObject(nullptr, "common", kSkinClass));
  } catch (const std::runtime_error& e) {
    runtime::trace(runtime::LogLevel::Error, std::string("[QXLoadingProgressBar]") + e.what());
  }
  if (!bar) {
    bar = std::make_shared<runtime::display::Group>();
    auto label = std::make_shared<runtime::display::TextBox>();
    // Carries the skin's name for the label, so the lookup below finds it in either bar. The plain
    // bar has no track, mask or marker, and `show` then sets only the text.
    label->setName("txt_percent");
    label->setWidth(80);
    label->setHeight(24);
    label->setFormat(16, 0xFFFFFF, true);
    bar->addChild(label);
  }
  s.label = dynamic_cast<runtime::display::TextBox*>(part(*bar, "txt_percent"));
  s.track = part(*bar, "mc_wide");
  s.mask = part(*bar, "mc_mask");
  s.marker = part(*bar, "mc_rabbit");
  if (s.track != nullptr && s.mask != nullptr) s.track->setMask(s.mask->shared_from_this());
  return bar;
}

// The mask slides in from the left over the track; the marker rides its edge.
void show(BarState& s, double fraction) {
  const int whole = fraction >= 1 ? 100 : runtime::cutInt32(fraction * 100);
  s.percent = whole;
  if (s.label != nullptr) s.label->setText(std::to_string(whole) + "%");
  if (s.track == nullptr || s.mask == nullptr) return;
  // With track and mask both 200 wide and the track at x 0, the mask stands at -200 for 0, at -100
  // for 0.5 and at 0 for 1.
  const double maskX = fraction > 1 ? s.track->x() : s.track->x() - s.mask->width() + fraction * s.track->width();
  s.mask->setX(maskX);
  // In the same example at 0.5 the mask's edge is at 100, so a marker 40 wide goes to 100 - 20 -
  // 10 = 70.
  if (s.marker != nullptr) s.marker->setX(maskX + s.mask->width() - s.marker->width() / 2 - 10);
}

void scheduleCreep(BarState& s) {
  runtime::Loop* loop = QXUiContext::current().loop;
  if (loop == nullptr) return;
  // Each timer call schedules the next one. It looks the state up afresh and clears `creep` first,
  // since that timer has already fired.
  s.creep = loop->addTimer(kFakeStepMs, [] {
    BarState& st = barState();
    st.creep = 0;
    // Ends the creep for good once the bar is closed or has reached 20, be it by creeping or by a
    // real update.
    if (!st.bar || st.percent >= kFakeLimit) return;
    show(st, (st.percent + 1) / 100.0);
    scheduleCreep(st);
  });
}

}  // namespace

runtime::display::Group& QXLoadingProgressBar::open(bool modal) {
  BarState& s = barState();
  auto& stage = QXUiContext::stageOf();
  // A second `open` brings the existing bar to the front and keeps its progress; `modal` has no
  // effect then.
  if (s.bar) {
    stage.popUpManager().bringToFront(*s.bar);
    return *s.bar;
  }
  s.bar = makeBar(s);
  s.bar->setName("QXLoadingProgressBar");
  s.percent = -1;
  show(s, 0);
  stage.popUpManager().addPopUp(s.bar, modal, runtime::display::PopUpChildList::PopUp);
  s.bar->setPosition((runtime::display::kAppWidth - s.bar->width()) / 2,
                     (runtime::display::kAppHeight - s.bar->height()) / 2);
  if (auto* runner = dynamic_cast<runtime::display::Clip*>(s.marker)) runner->play();
  scheduleCreep(s);
  return *s.bar;
}

void QXLoadingProgressBar::close() {
  BarState& s = barState();
  if (!s.bar) return;
  if (s.creep != 0) {
    if (auto* loop = QXUiContext::current().loop) loop->cancelTimer(s.creep);
    s.creep = 0;
  }
  // Moved out first, so `isOpen` is already false during the removal while the local pointer keeps
  // the bar alive.
  auto bar = std::move(s.bar);
  s.label = nullptr;
  s.track = s.mask = s.marker = nullptr;
  QXUiContext::stageOf().popUpManager().removePopUp(*bar);
}

void QXLoadingProgressBar::update(double fraction) {
  BarState& s = barState();
  // Written as a negation so that NaN is turned away along with negative values.
  if (!s.bar || !(fraction >= 0)) return;
  const int whole = fraction >= 1 ? 100 : runtime::cutInt32(fraction * 100);
  // Progress never runs backwards: at 40 percent, an update of 0.3 changes nothing.
  if (whole > s.percent) show(s, fraction);
}

bool QXLoadingProgressBar::isOpen() { return static_cast<bool>(barState().bar); }
// Before the first bar the stored value is -1 and reads as 0; after `close` the last percentage
// remains.
int QXLoadingProgressBar::percent() { return std::max(0, barState().percent); }
