#pragma once
// Lookups into a screen's skin by instance name, depth first (the skins of
// the battle's pop-up screens nest their controls in panels), and the few
// ways those screens fill a control. A missing control is skipped.
#include <string>
#include <string_view>

namespace runtime::display {
class Node;
}

namespace ScreenParts {
runtime::display::Node* find(runtime::display::Node* root, std::string_view name);
// HTML text in a text field that takes no mouse input.
void setHtml(runtime::display::Node* root, std::string_view name, const std::string& html);
// A clip stopped on a frame label.
void showLabel(runtime::display::Node* root, std::string_view name, std::string_view label);
}  // namespace ScreenParts
