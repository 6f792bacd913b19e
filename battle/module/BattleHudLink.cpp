#include "battle/module/BattleHudLink.h"

#include <string>
#include <string_view>

#include "battle/module/BattleStrongGuideComponent.h"
#include "battle/scene/QXScene.h"
#include "runtime/Loop.h"
#include "runtime/display/Event.h"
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
  click_ = skin_.on(runtime::display::EventType::Click, [this](runtime::display::Event& event) {
    for (runtime::display::Node* node = event.target(); node != nullptr && node != &skin_; node = node->parent()) {
      if (node->name() != "mc_batchControlGroup") continue;
      if (const auto fight = scene_.lock(); fight && !fight->disposed()) fight->startFightImmediate();
      // Started: the tutorial's overlay steps aside until its next step.
      BattleStrongGuideComponent::hide();
      return;
    }
  });
  update();
}

void BattleHudLink::update() {
  const auto scene = scene_.lock();
  if (!scene || scene->disposed()) return;
  runtime::display::Node* top = part(&skin_, "mc_top");
  show(top, "txt_batchNum", scene->batchNumText);
  show(top, "txt_food", scene->foodText);
  show(top, "txt_lastLife", scene->lastLifeText);
}
