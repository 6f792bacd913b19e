#pragma once
// Lookups of a skin's named children for the manor's panels and screens,
// and the one way they take a child out of pointer input.
#include <string_view>

#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace SkinParts {

inline runtime::display::TextBox* field(const runtime::display::Group& parent, std::string_view name) {
  return dynamic_cast<runtime::display::TextBox*>(parent.childByName(name));
}

inline runtime::display::Group* group(const runtime::display::Group& parent, std::string_view name) {
  return dynamic_cast<runtime::display::Group*>(parent.childByName(name));
}

// Pointer input off for the node and, for a container, its children.
inline void quiet(runtime::display::Node* node) {
  if (node == nullptr) return;
  node->setMouseEnabled(false);
  if (auto* g = dynamic_cast<runtime::display::Group*>(node)) g->setMouseChildren(false);
}

}  // namespace SkinParts
