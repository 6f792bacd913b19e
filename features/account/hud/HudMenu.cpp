/*
 * Moves named display nodes out of a scene group into the menu and turns clicks on them into
 * instance names. One subscription on the menu serves its whole subtree: a click walks up from the
 * clicked node through its parents, and onClick sees each non-empty name until it accepts one.
 * dispose ends that subscription before the children go.
 */
#include "features/account/hud/HudMenu.h"

#include "core/QXCoreServices.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "ui/QXComponentClasses.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

void HudMenu::dispose() {
  click_.reset();
  removeChildren();
}

std::shared_ptr<Node> HudMenu::take(Group& from, std::string_view name, std::optional<double> x, std::optional<double> y) {
  Node* found = from.childByName(name);
  if (found == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, "[ui]main scene has no " + std::string(name));
    return nullptr;
  }
  // The returned shared_ptr keeps the node alive between leaving the old parent and joining this
  // menu. A coordinate that was not passed keeps its old value.
  std::shared_ptr<Node> child = from.removeChild(*found);
  if (x) child->setX(*x);
  if (y) child->setY(*y);
  addChild(child);
  return child;
}

void HudMenu::openScreen(std::string_view id, std::string_view className, runtime::amf::Value data) {
  if (QXComponentClasses::instance().find(className) == nullptr) {
    runtime::trace(runtime::LogLevel::Warn,
                   "[ui]screen " + std::string(className) + " not built (" + std::string(id) + ")");
    return;
  }
  QXCoreServices::ui().openComponent(id, className, data, true, "parent");
}

std::shared_ptr<Clip> HudMenu::clipIn(const Group& parent, std::string_view name) {
  Node* node = parent.childByName(name);
  // A missing child and a child that is not a Clip both end as null here, so callers need only one
  // check.
  auto* clip = dynamic_cast<Clip*>(node);
  return clip ? std::static_pointer_cast<Clip>(clip->shared_from_this()) : nullptr;
}

void HudMenu::listenToClicks() {
  click_ = on(runtime::display::EventType::Click, [this](runtime::display::Event& event) {
    offerNames(event.target(), this, [this](std::string_view name) { return onClick(name); });
  });
}

void HudMenu::offerNames(const Node* target, const Node* top, const std::function<bool(std::string_view)>& handle) {
  for (const Node* node = target; node != nullptr && node != top; node = node->parent()) {
    if (!node->name().empty() && handle(node->name())) return;
  }
}
