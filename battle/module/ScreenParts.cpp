#include "battle/module/ScreenParts.h"

#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"

using runtime::display::Group;
using runtime::display::Node;

Node* ScreenParts::find(Node* root, std::string_view name) {
  Group* group = root != nullptr ? root->asGroup() : nullptr;
  if (group == nullptr) return nullptr;
  if (Node* direct = group->childByName(name)) return direct;
  for (std::size_t i = 0; i < group->numChildren(); ++i)
    if (Node* deeper = find(group->childAt(i), name)) return deeper;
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
