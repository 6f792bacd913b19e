#pragma once
// Text lookups of the world-boss screens' skins: a named text field of a
// skin or of one of its rows, set as plain text (never markup).
#include <string>
#include <string_view>

#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace BossSkinTexts {

inline void set(const runtime::display::Group* parent, std::string_view name, const std::string& text) {
  if (parent == nullptr) return;
  if (auto* box = dynamic_cast<runtime::display::TextBox*>(parent->childByName(name))) box->setText(text);
}

inline runtime::display::Group* row(const runtime::display::Group* parent, std::string_view name) {
  return parent ? dynamic_cast<runtime::display::Group*>(parent->childByName(name)) : nullptr;
}

}  // namespace BossSkinTexts
