/*
 * Finds nodes by name in a skin's display tree and changes them in place. The setters all go
 * through find and do nothing when the name is missing or, where a type is needed, the node is of
 * another type; rowOf walks the other way, from a node up to its list row.
 */
#include "features/social/teams/screens/TeamSkin.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace TeamSkin {

// Direct children are tried before any descent, so a match right below parent wins over one nested
// in an earlier sibling.
Node* find(const Group& parent, std::string_view name) {
  if (Node* direct = parent.childByName(name)) return direct;
  for (std::size_t i = 0; i < parent.numChildren(); ++i)
    if (const auto* group = dynamic_cast<const Group*>(parent.childAt(i)))
      if (Node* found = find(*group, name)) return found;
  return nullptr;
}

void text(const Group& parent, std::string_view name, const std::string& value) {
  if (auto* field = dynamic_cast<TextBox*>(find(parent, name))) field->setText(value);
}

void html(const Group& parent, std::string_view name, const std::string& value) {
  if (auto* field = dynamic_cast<TextBox*>(find(parent, name))) field->setHtmlText(value);
}

void frame(const Group& parent, std::string_view name, std::string_view label) {
  if (auto* clip = dynamic_cast<Clip*>(find(parent, name))) clip->gotoAndStop(label);
}

void show(const Group& parent, std::string_view name, bool visible) {
  if (Node* node = find(parent, name)) node->setVisible(visible);
}

Clip* rowOf(Node* node) {
  for (Node* at = node; at != nullptr; at = at->parent())
    if (at->name().starts_with("mc_list_item_")) return dynamic_cast<Clip*>(at);
  return nullptr;
}

}  // namespace TeamSkin
