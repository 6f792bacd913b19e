/*
 * Finds a named control below a screen's root and fills it; a control that is missing or of
 * another type is left alone.
 */
#include "battle/module/ScreenParts.h"

#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"

using runtime::display::Node;

// The root itself never matches, and the first of several equal names wins. The pointer does not
// keep the node alive.
Node* ScreenParts::find(Node* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  std::vector<std::shared_ptr<Node>> all;
  runtime::display::collectSubtree(*root, all);
  for (const auto& node : all)
    if (node.get() != root && node->name() == name) return node.get();
  return nullptr;
}

void ScreenParts::setHtml(Node* root, std::string_view name, const std::string& html) {
  auto* text = dynamic_cast<runtime::display::TextBox*>(find(root, name));
  if (text == nullptr) return;
  text->setHtmlText(html);
  text->setMouseEnabled(false);
}

void ScreenParts::showLabel(Node* root, std::string_view name, std::string_view label) {
  if (auto* clip = dynamic_cast<runtime::display::Clip*>(find(root, name))) clip->gotoAndStop(label);
}
