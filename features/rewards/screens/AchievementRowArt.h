#pragma once
// What the three achievement pages draw alike: a row's picture (finished or
// not) in its "mc_loader", bold texts that take no pointer, the pager over a
// list clip whose rows carry {"id"}, and the achievement tooltip of the row
// under the pointer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/rewards/QXAchievementSystemManager.h"
#include "runtime/display/Group.h"
#include "ui/QXPageController.h"

namespace AchievementRowArt {

// The picture of the row's finished (achievement1_icon) or unfinished (achievement2_icon) state.
std::string picturePath(const QXAchievementTemplate& row, bool finished);
// Loads it into the "mc_loader" child of PARENT.
void showPicture(const runtime::display::Group& parent, const QXAchievementTemplate& row, bool finished);
// "<b>" + TEXT (escaped) + "</b>" in the field NAME, which takes no pointer.
void setBold(const runtime::display::Group& parent, std::string_view name, const std::string& text);

// A pager over the list clip NAME of PARENT (null when the skin lacks it); its rows stay clickable.
std::unique_ptr<QXPageController> pagerOver(const runtime::display::Group& parent, std::string_view name,
                                            QXPageController::ItemFn drawRow);
void fill(QXPageController* pager, const QXAchievementSystemManager::Rows& rows);
// The row an entry of fill() stands for, or null.
QXAchievementSystemManager::Row rowOf(const runtime::amf::Value& entry);
// The achievement of the pager's row that holds NODE, or null.
QXAchievementSystemManager::Row rowUnder(const QXPageController* pager, const runtime::display::Node* node);

// The tooltip of that achievement, with its progress and category from the manager.
void showTip(const QXAchievementTemplate& row);

}  // namespace AchievementRowArt
