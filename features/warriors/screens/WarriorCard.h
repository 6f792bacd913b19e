#pragma once
// The parts of a warrior's card that the warrior pages draw alike: the
// figure in its holder (standing on the holder's bottom centre, measured
// before anything empties it), the bar of a value against its maximum and
// the name in the quality colour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"

class QXPageController;
class QXWarriorInfo;
class QXWarriorTemplate;
class QXWarriorInfoManager;

namespace WarriorCard {

// Where a figure stands in HOLDER: its bottom centre.
runtime::display::Point footOf(const runtime::display::Group& holder);
// The warrior's figure (a won-over look) or its festival placeholder picture;
// a holder already standing the same look is left as it is.
void showFigure(runtime::display::Group& holder, runtime::display::Point foot, const QXWarriorInfo& warrior);
void clearFigure(runtime::display::Group& holder);
// `txt_value` reads "value/maximum", or "MAX" with a full fill once reached.
void drawProgress(runtime::display::Group* bar, std::int32_t value, std::int32_t maximum);
// A roster pager over PAGER showing the warriors (by user warrior id) of
// LIST: each item the roster picture in `mc_loader`, "Lv" and the level in
// `txt_level`, `mc_selected` hidden. The manager outlives the pager.
std::unique_ptr<QXPageController> rosterPager(runtime::display::Group& pager, const QXWarriorInfoManager& warriors,
                                              const std::vector<std::shared_ptr<QXWarriorInfo>>& list);
// The name (or the template's), escaped, in the quality colour.
std::string nameHtml(const QXWarriorInfo& warrior);
// A warrior kind's name, escaped, in its quality colour.
std::string nameHtml(const QXWarriorTemplate& row);

}  // namespace WarriorCard
