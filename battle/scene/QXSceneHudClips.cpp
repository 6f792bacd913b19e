/*
 * Plays and switches named parts of the HUD skin, looking them up afresh by name on each call
 * instead of keeping pointers to them. A missing skin or part comes back as null from the lookups
 * and the step that needs it is skipped. The flash and the drawer end through an EnterFrame
 * subscription held in a member, which drops itself at the last frame. The focus cool-down goes
 * through prepare, start and the tool's own callback, in that order.
 */
#include "battle/scene/QXSceneHudClips.h"

#include "core/QXCoreServices.h"
#include "core/QXGameCDTool.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "runtime/Loop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Group.h"

namespace {

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

// Null in gives null out, so lookups can be nested along a path and checked once at the end.
Node* childOf(const Group* parent, std::string_view name) { return parent ? parent->childByName(name) : nullptr; }
Group* groupOf(const Group* parent, std::string_view name) {
  Node* node = childOf(parent, name);
  return node ? node->asGroup() : nullptr;
}

constexpr std::string_view KILL_DRAWER = "mc_monsterKillStatistical";
constexpr std::string_view OPEN_BUTTON = "btn_monsterKillStatisticalOpenUp";
constexpr std::string_view SHUT_BUTTON = "btn_monsterKillStatisticalShutDown";

}  // namespace

void QXSceneHudClips::setBattleUI(std::shared_ptr<Clip> ui) {
  ui_ = std::move(ui);
  if (auto* flash = dynamic_cast<Clip*>(childOf(top(), "mc_loseLifeAnimation"))) {
    flash->stop();
    flash->setVisible(false);
    flash->setMouseEnabled(false);
  }
  const Group* drawer = groupOf(top(), KILL_DRAWER);
  if (Node* clip = childOf(drawer, "mc_monsterKillAnimation")) clip->setVisible(false);
  if (Node* shut = childOf(drawer, SHUT_BUTTON)) shut->setVisible(false);
  // The cool-down's mask lies over the focus button and lets the taps through.
  if (Node* mask = childOf(focusButton(), "mc_focusMonsterBtnMask")) {
    mask->setMouseEnabled(false);
    if (auto* group = mask->asGroup()) group->setMouseChildren(false);
  }
}

Group* QXSceneHudClips::top() const { return ui_ ? groupOf(ui_.get(), "mc_top") : nullptr; }

Group* QXSceneHudClips::focusButton() const {
  return ui_ ? groupOf(groupOf(ui_.get(), "mc_bottom"), "mc_focusMonster") : nullptr;
}

void QXSceneHudClips::playLoseLife() {
  auto* flash = dynamic_cast<Clip*>(childOf(top(), "mc_loseLifeAnimation"));
  if (!flash) return;
  flash->setVisible(true);
  flash->gotoAndPlay(1);
  // Assigning the member replaces a watch still running, so a second lost life during the flash
  // restarts it under one watch.
  loseLifeWatch_ = flash->on(runtime::display::EventType::EnterFrame, [this, flash](auto&) {
    if (flash->currentFrame() < flash->totalFrames()) return;
    flash->stop();
    flash->setVisible(false);
    loseLifeWatch_.reset();
  });
}

void QXSceneHudClips::openUpMonsterKillStatistical() { playDrawer("frame_openUpBegin", "frame_openUpEnd", true); }

void QXSceneHudClips::shutDownMonsterKillStatistical() {
  playDrawer("frame_shutDownBegin", "frame_shutDownEnd", false);
}

void QXSceneHudClips::playDrawer(std::string_view from, std::string_view until, bool open) {
  const Group* drawer = groupOf(top(), KILL_DRAWER);
  auto* clip = dynamic_cast<Clip*>(childOf(drawer, "mc_monsterKillAnimation"));
  if (!clip) return;
  drawerOpen_ = open;
  // The buttons trade places at once, not when the animation ends.
  if (Node* button = childOf(drawer, OPEN_BUTTON)) button->setVisible(!open);
  if (Node* button = childOf(drawer, SHUT_BUTTON)) button->setVisible(open);
  clip->setVisible(true);
  if (!clip->gotoAndPlay(from)) clip->gotoAndPlay(1);
  // A skin without the end label plays to the clip's last frame instead.
  const int end = clip->frameOfLabel(until) > 0 ? clip->frameOfLabel(until) : clip->totalFrames();
  drawerWatch_ = clip->on(runtime::display::EventType::EnterFrame, [this, clip, end, open](auto&) {
    if (clip->currentFrame() < end) return;
    // The test above also passes when the frame has run beyond the end, so the clip is put back on
    // it. An opened drawer stays visible there, a closed one is hidden.
    clip->gotoAndStop(end);
    clip->setVisible(open);
    drawerWatch_.reset();
  });
}

void QXSceneHudClips::prepareFocusCoolDown() {
  if (focusCoolDown_) focusCoolDown_->stop();
  Group* button = focusButton();
  if (!button) return;
  QXGlobalFunction::enabledButton(childOf(button, "btn_focusMonster"), false);
  Node* mask = childOf(button, "mc_focusMonsterBtnMask");
  focusCoolDown_ = QXGameCDTool::create(mask ? mask->shared_from_this() : nullptr, FOCUS_MONSTER_COOLING_TIME);
  // The callback holds the button weakly: it may run after the skin is gone and then has nothing
  // to enable.
  std::weak_ptr<Node> held = button->shared_from_this();
  focusCoolDown_->setCoolingTimeFun([this, held] {
    if (const auto node = held.lock()) QXGlobalFunction::enabledButton(childOf(node->asGroup(), "btn_focusMonster"), true);
    // The tool is inside its own call: it goes at the end of the event.
    if (runtime::Loop* loop = QXCoreServices::findLoop()) loop->deferRelease(std::move(focusCoolDown_));
    // After a deferred release the pointer is already empty; without a loop this line lets the
    // tool go. Either way focusCoolingDown() turns false here.
    focusCoolDown_.reset();
  });
}

void QXSceneHudClips::startFocusCoolDown() {
  // A cool-down already running is not started again by a further focus.
  if (focusCoolDown_ && !focusCoolDown_->started()) focusCoolDown_->start();
}

void QXSceneHudClips::compensateFocusCoolDown(double ms) {
  if (focusCoolDown_) focusCoolDown_->setCompensateTime(ms);
}

bool QXSceneHudClips::focusCoolingDown() const { return focusCoolDown_ != nullptr; }
