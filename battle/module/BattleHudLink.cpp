/*
 * Polls the scene once per frame and copies its state into the top bar, writing to a control only
 * when the value differs from what is there. Lookups go by name from the skin down and tolerate
 * missing parts, so a skin without some control simply leaves it out. The scene is held weakly and
 * may end first; the skin is a plain reference and must outlive the link.
 */
#include "battle/module/BattleHudLink.h"

#include <string>
#include <string_view>

#include "battle/objects/NumberRollEffect.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "runtime/Loop.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"

namespace {

// Accepts a null parent and returns null, so lookups can be nested without a test at each step.
runtime::display::Node* hudPart(runtime::display::Node* parent, std::string_view name) {
  const runtime::display::Group* group = parent ? parent->asGroup() : nullptr;
  return group ? group->childByName(name) : nullptr;
}

// Seeks only on a change of label; otherwise the clip would be sent to the same frame on every
// tick.
void goTo(runtime::display::Clip& clip, std::string_view label) {
  if (clip.currentFrameLabel() != label) clip.gotoAndStop(label);
}

void enable(runtime::display::Node* node, bool on) {
  const auto* button = dynamic_cast<runtime::display::Button*>(node);
  if (button && button->enabled() != on) QXGlobalFunction::enabledButton(node, on);
}

void showText(runtime::display::Node* top, std::string_view field, const std::string& text) {
  if (auto* box = dynamic_cast<runtime::display::TextBox*>(hudPart(top, field)); box && box->text() != text)
    box->setText(text);
}

}  // namespace

BattleHudLink::BattleHudLink(runtime::Loop& loop, std::weak_ptr<QXScene> scene, runtime::display::Node& skin)
    : scene_(std::move(scene)), skin_(skin) {
  // The callback captures this, so the link must stay at one address while subscribed.
  frame_ = loop.onFrame([this] { update(); });
  // Fills the skin at once instead of leaving its design texts until the first frame.
  update();
}

void BattleHudLink::update() {
  const auto scene = scene_.lock();
  // Once the scene is gone or disposed, the bar keeps its last values.
  if (!scene || scene->disposed()) return;
  runtime::display::Node* top = hudPart(&skin_, "mc_top");
  showText(top, "txt_batchNum", scene->batchNumText);
  rollFood(*scene, top);
  showText(top, "txt_lastLife", scene->lastLifeText);
  drawPauseAndPlay(*scene, hudPart(top, "mc_pauseAndPlay"));
  drawBatchControls(*scene, hudPart(top, "mc_batchControlGroup"));
  // The sell button follows the selection (shown for the owner's own tower).
  if (auto* sell = hudPart(&skin_, "btn_delete"); sell && sell->visible() != scene->deleteBtnVisible)
    scene->hud().deleteBtnVisible(scene->deleteBtnVisible);
}

void BattleHudLink::rollFood(const QXScene& scene, runtime::display::Node* top) {
  // Compared with the remembered text, not the box's, which can hold an intermediate number during
  // a roll.
  if (scene.foodText == rolledFood_) return;
  auto* box = dynamic_cast<runtime::display::TextBox*>(hudPart(top, "txt_food"));
  if (!box) return;
  // Remembered only after the box was found, so a missing box is tried again next frame.
  rolledFood_ = scene.foodText;
  NumberRollEffect::textNumRoll(std::static_pointer_cast<runtime::display::TextBox>(box->shared_from_this()),
                                runtime::textToNumber(rolledFood_));
}

// Online and boss fights cannot pause: the pause face stays, its button greyed.
void BattleHudLink::drawPauseAndPlay(const QXScene& scene, runtime::display::Node* node) {
  auto* group = dynamic_cast<runtime::display::Clip*>(node);
  if (!group) return;
  const bool locked = scene.isOnlineFight() || scene.isBossFight();
  // A locked fight shows "frame_pause" even if the scene's paused flag is set.
  goTo(*group, !locked && scene.battleSceneData().paused ? "frame_play" : "frame_pause");
  enable(hudPart(group, "btn_pause"), !locked);
}

// The start-now face until the waves begin (its hint clip while the scene
// plays it), then the next-wave face with the button as the scene allows it.
void BattleHudLink::drawBatchControls(const QXScene& scene, runtime::display::Node* node) {
  auto* group = dynamic_cast<runtime::display::Clip*>(node);
  if (!group) return;
  goTo(*group, scene.batchControlStartFace ? "frame_startImmediate" : "frame_nextBatch");
  if (!scene.batchControlStartFace) {
    enable(hudPart(group, "btn_nextBatch"), scene.canClickNextBatch);
    return;
  }
  auto* hint = dynamic_cast<runtime::display::Clip*>(hudPart(group, "mc_animation"));
  // The clip's visibility doubles as the record of the last state, so play and stop run once per
  // change.
  if (!hint || hint->visible() == scene.startImmediateAnimationPlaying) return;
  hint->setVisible(scene.startImmediateAnimationPlaying);
  hint->setMouseEnabled(false);
  if (scene.startImmediateAnimationPlaying) hint->play();
  else hint->stop();
}
