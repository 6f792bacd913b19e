#pragma once
// What the guild screens do to their skin parts: display texts are HTML and
// never take the mouse; other players' words are escaped before they go in.
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"

class QXSociatySystemManager;

namespace sociatyfields {

// The markup into the named text field of PART (nothing when it has none).
void showHtml(const runtime::display::Group& part, std::string_view name, const std::string& html);
// Plain text, escaped, into the named field.
void showText(const runtime::display::Group& part, std::string_view name, std::string_view plain);
void setShown(const runtime::display::Group& part, std::string_view name, bool shown);
runtime::display::Clip* clipIn(const runtime::display::Group& part, std::string_view name);
runtime::display::Group* groupIn(const runtime::display::Group& part, std::string_view name);
// The clip LEVELS parents above a clicked node (a row from its button), or null.
const runtime::display::Node* ancestor(const runtime::display::Node* node, int levels);
// The guild manager of the run, with a warning in the log when there is none.
QXSociatySystemManager* manager(std::string_view who);

}  // namespace sociatyfields
