#pragma once
// Text field settings beyond the display tree's own (auto-size and password
// display), kept as named properties of the field.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/TextBox.h"

namespace runtime::render {

enum class AutoSize { None, Left, Center, Right };

inline constexpr std::string_view kAutoSizeProperty = "autoSize";
inline constexpr std::string_view kPasswordProperty = "displayAsPassword";

void setAutoSize(display::TextBox& box, AutoSize mode);
AutoSize autoSize(const display::TextBox& box);
void setDisplayAsPassword(display::TextBox& box, bool password);
bool displayAsPassword(const display::TextBox& box);

// Resizes the box around its text (plus the gutter) when auto-size is on,
// keeping the left edge, the centre or the right edge. Wrapped fields keep
// their width and only grow or shrink in height.
void applyAutoSize(display::TextBox& box);

// What a password field shows: one '*' per character.
std::string passwordMask(std::string_view text);

}  // namespace runtime::render
