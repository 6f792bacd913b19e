#pragma once
// Small lookups the team screens share over their skins.
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace TeamSkin {

// The named child anywhere below `parent` (depth first), or null.
runtime::display::Node* find(const runtime::display::Group& parent, std::string_view name);
// Sets the text (or HTML) of the named field below `parent`, when there is one.
void text(const runtime::display::Group& parent, std::string_view name, const std::string& text);
void html(const runtime::display::Group& parent, std::string_view name, const std::string& html);
// Shows the frame of the named clip below `parent`, when there is one.
void frame(const runtime::display::Group& parent, std::string_view name, std::string_view label);
void show(const runtime::display::Group& parent, std::string_view name, bool visible);
// The user record an event's button belongs to: its name and the nearest
// ancestor row (a clip named "mc_list_item_<i>"), or null.
runtime::display::Clip* rowOf(runtime::display::Node* node);

}  // namespace TeamSkin
