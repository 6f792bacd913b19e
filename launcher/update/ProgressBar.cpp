/*
 * Drives the named parts of a skin in two states: either the start clip is shown and the progress
 * parts are hidden, or the reverse. The constructor looks the parts up once and ends with the
 * start button armed. A missing skin throws, but a missing part stays null and is passed over by
 * the methods that use it. The click subscription is held only while the start button waits.
 */
#include "launcher/update/ProgressBar.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"

using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
// Accepts a null or childless parent, so a lookup can be made on the result of another without a
// check between them.
Node* part(Node* parent, std::string_view name) {
  if (parent == nullptr || parent->asGroup() == nullptr) return nullptr;
  return parent->asGroup()->childByName(name);
}
}  // namespace

ProgressBar::ProgressBar(const runtime::assets::ClassSpace& skins) : skin_(skins.instantiate(SKIN_CLASS)) {
  if (!skin_) throw std::runtime_error(std::string("the launcher skins have no ") + SKIN_CLASS);
  addChild(skin_);
  // These raw pointers lead into the tree that skin_ keeps alive. The cast gives null when the
  // part is absent or of another type.
  start_ = dynamic_cast<Clip*>(part(skin_.get(), "mc_start"));
  progress_ = part(skin_.get(), "mc_progress");
  fill_ = part(progress_, "mc_top");
  // The track is measured once and later fills are scaled to it; without a track the width stays 0
  // and so does the fill.
  if (Node* track = part(progress_, "mc_bottom")) trackWidth_ = track->width();
  progressField_ = dynamic_cast<TextBox*>(part(skin_.get(), "txt_progress"));
  tipField_ = dynamic_cast<TextBox*>(part(skin_.get(), "txt_tip"));
  if (fill_ != nullptr) fill_->setWidth(0);
  showStartButton();
}

void ProgressBar::onStartClick() {
  // Ended before the event is sent, so a second click cannot start the game again.
  startClicks_.reset();
  if (startClick) {
    // The handler may clear startClick while it runs, as the one set by UpdateScanner does;
    // running a copy keeps the function alive until it returns.
    auto keep = startClick;
    keep();
  }
  showStartFrame("frame_login");
}

void ProgressBar::update(double loaded, double total) {
  // Written this way round so that NaN is caught along with zero and negative totals.
  if (!(total > 0)) {
    setProgressText("");
    return;
  }
  // 512 of 2048 gives 0.25: a track 300 wide is filled to 75 and the text is "25%".
  const double fraction = std::clamp(loaded / total, 0.0, 1.0);
  if (fill_ != nullptr) fill_->setWidth(trackWidth_ * fraction);
  setProgressText(std::to_string(runtime::cutInt32(fraction * 100)) + "%");
}

void ProgressBar::showCheckVersion() {
  startClicks_.reset();
  showStartFrame("frame_checkversion");
  setPartsVisible(false);
}

void ProgressBar::showStartButton() {
  showStartFrame("frame_start");
  setPartsVisible(false);
  // The button of the frame now shown.
  if (Node* button = part(start_, "btn_start")) {
    startClicks_ = button->on(EventType::Click, [this](Event&) { onStartClick(); });
  }
}

void ProgressBar::hideStartButton() {
  startClicks_.reset();
  if (start_ != nullptr) start_->setVisible(false);
  setPartsVisible(true);
}

void ProgressBar::showStartFrame(const char* label) {
  if (start_ == nullptr) return;
  start_->gotoAndStop(std::string_view(label));
  start_->setVisible(true);
}

void ProgressBar::setPartsVisible(bool visible) {
  // The casts give the list a single element type, which the two text boxes need beside the plain
  // node.
  for (Node* node : {progress_, static_cast<Node*>(progressField_), static_cast<Node*>(tipField_)}) {
    if (node != nullptr) node->setVisible(visible);
  }
}

std::string ProgressBar::progressText() const { return progressField_ ? progressField_->text() : std::string(); }
void ProgressBar::setProgressText(const std::string& text) {
  if (progressField_ != nullptr) progressField_->setText(text);
}
std::string ProgressBar::contentText() const { return tipField_ ? tipField_->text() : std::string(); }
void ProgressBar::setContentText(const std::string& text) {
  if (tipField_ != nullptr) tipField_->setText(text);
}
bool ProgressBar::startButtonShown() const {
  // The subscription is tested too, so a start frame without a "btn_start" does not count as
  // waiting.
  return start_ != nullptr && start_->visible() && start_->currentLabel() == "frame_start" && startClicks_;
}
double ProgressBar::fillFraction() const {
  return fill_ != nullptr && trackWidth_ > 0 ? fill_->width() / trackWidth_ : 0;
}
