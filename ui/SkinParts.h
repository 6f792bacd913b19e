#pragma once
// Lookups of a skin's named children for the panels and screens, the one way
// they take a child out of pointer input, and the texts they put into a named
// text field. A part without the child is left alone.
#include <string>
#include <string_view>

#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"
#include "ui/QXUiFunction.h"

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

// Plain text into the named field.
inline void setText(const runtime::display::Group& parent, std::string_view name, const std::string& text) {
  if (auto* box = field(parent, name)) box->setText(text);
}
// The same for a part that may be missing (nothing then).
inline void setText(const runtime::display::Group* parent, std::string_view name, const std::string& text) {
  if (parent != nullptr) setText(*parent, name, text);
}

// Markup into the named field.
inline void setHtml(const runtime::display::Group& parent, std::string_view name, const std::string& html) {
  if (auto* box = field(parent, name)) box->setHtmlText(html);
}

// Plain text as bold markup into the named field, escaped so that it makes no tag.
inline void setBold(const runtime::display::Group& parent, std::string_view name, std::string_view plain) {
  if (auto* box = field(parent, name)) box->setHtmlText(QXUiFunction::boldText(plain));
}

inline void setBold(const runtime::display::Group* parent, std::string_view name, std::string_view plain) {
  if (parent != nullptr) setBold(*parent, name, plain);
}

// Markup made bold as it is, into the named field.
inline void setBoldHtml(const runtime::display::Group& parent, std::string_view name, std::string_view html) {
  if (auto* box = field(parent, name)) box->setHtmlText(QXUiFunction::boldHtml(html));
}

}  // namespace SkinParts
