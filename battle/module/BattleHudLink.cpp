#include "battle/module/BattleHudLink.h"

#include <string>
#include <string_view>

#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "runtime/Loop.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace {

runtime::display::Node* part(runtime::display::Node* parent, std::string_view name) {
  const runtime::display::Group* group = parent ? parent->asGroup() : nullptr;
  return group ? group->childByName(name) : nullptr;
}

void show(runtime::display::Node* top, std::string_view field, const std::string& text) {
  if (auto* box = dynamic_cast<runtime::display::TextBox*>(part(top, field)); box && box->text() != text)
    box->setText(text);
}

}  // namespace

BattleHudLink::BattleHudLink(runtime::Loop& loop, std::weak_ptr<QXScene> scene, runtime::display::Node& skin)
    : scene_(std::move(scene)), skin_(skin) {
  frame_ = loop.onFrame([this] { update(); });
  update();
}

void BattleHudLink::update() {
  const auto scene = scene_.lock();
  if (!scene || scene->disposed()) return;
  runtime::display::Node* top = part(&skin_, "mc_top");
  show(top, "txt_batchNum", scene->batchNumText);
  show(top, "txt_food", scene->foodText);
  show(top, "txt_lastLife", scene->lastLifeText);
  // The sell button follows the selection (shown for the owner's own tower).
  if (auto* sell = part(&skin_, "btn_delete"); sell && sell->visible() != scene->deleteBtnVisible)
    scene->hud().deleteBtnVisible(scene->deleteBtnVisible);
}
