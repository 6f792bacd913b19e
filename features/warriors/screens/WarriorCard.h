#pragma once
// The parts of a warrior's card that the warrior pages draw alike: the
// figure in its holder (standing on the holder's bottom centre, measured
// before anything empties it), the bar of a value against its maximum and
// the name in the quality colour.
#include <cstdint>
#include <string>

#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"

class QXWarriorInfo;

namespace WarriorCard {

// Where a figure stands in HOLDER: its bottom centre.
runtime::display::Point footOf(const runtime::display::Group& holder);
// The warrior's figure (a won-over look) or its festival placeholder picture;
// a holder already standing the same look is left as it is.
void showFigure(runtime::display::Group& holder, runtime::display::Point foot, const QXWarriorInfo& warrior);
void clearFigure(runtime::display::Group& holder);
// `txt_value` reads "value/maximum", or "MAX" with a full fill once reached.
void drawProgress(runtime::display::Group* bar, std::int32_t value, std::int32_t maximum);
// A roster pager's item: the roster picture in `mc_loader`, "Lv" and the
// level in `txt_level`, `mc_selected` hidden; an empty item without a warrior.
void drawPagerItem(runtime::display::Group& item, const QXWarriorInfo* warrior);
// The name (or the template's), escaped, in the quality colour.
std::string nameHtml(const QXWarriorInfo& warrior);

}  // namespace WarriorCard
