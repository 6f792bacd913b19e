/*
 * Shows one achievement category at a time and rebuilds the whole view on each change. The start,
 * with all achievements, and the category buttons both go through showCategory, which swaps the
 * view, makes a new pager over it and fills in the count. The pager calls back into drawRow for
 * its rows, and the hover tip finds its row through the same pager. View and pager therefore have
 * to be replaced and released together.
 */
#include "features/rewards/screens/QXMyAchievementSubPanel.h"

#include <array>
#include <string>

#include "core/QXGlobaldef.h"
#include "features/rewards/QXAchievementSystemManager.h"
#include "features/rewards/screens/AchievementRowArt.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/QXAchievementTemplate.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

namespace {
// The category buttons in category order.
constexpr std::array<std::string_view, 5> kButtons{"btn_all_achievement", "btn_princess_achievement",
                                                   "btn_warrior_achievement", "btn_grow_achievement",
                                                   "btn_other_achievement"};
// The view of each category, in category order.
constexpr std::array<std::string_view, 5> kViews{"achievement_0", "achievement_1", "achievement_2", "achievement_3",
                                                 "achievement_4"};
}  // namespace

void QXMyAchievementSubPanel::initializeView() {
  QXSubPanel::initializeView();
  showCategory(QXGlobaldef::ACHIEVENMENT_ALL);
}

// category_ is set before the page is checked, so category() gives the requested number even when
// nothing could be drawn.
void QXMyAchievementSubPanel::showCategory(std::int32_t category) {
  category_ = category;
  const auto& page = mainClip();
  if (!page) return;
  if (Group* menu = SkinParts::group(*page, "mc_achievement_menu")) {
    // The menu's clips in child order, one a category (its backdrop is no clip).
    std::int32_t index = 0;
    // index advances only on clips, not on every child. With a backdrop as child 0 and the clips
    // after it, category 2 disables the third clip, which is child 3.
    for (std::size_t i = 0; i < menu->numChildren(); ++i)
      if (auto* entry = dynamic_cast<Clip*>(menu->childAt(i)))
        entry->gotoAndStop(std::string_view(index++ == category ? "frame_disable" : "frame_able"));
  }
  Group* holder = SkinParts::group(*page, "mc_achievement");
  // The old view leaves its parent and the old pager is destroyed before the new ones exist;
  // otherwise two views would lie in the holder on top of each other.
  if (view_ && view_->parent() != nullptr) view_->parent()->removeChild(*view_);
  if (pager_) pager_->destroy();
  pager_.reset();
  const std::string number = std::to_string(category);
  // A number outside 0 to 4 gives no view. The method then returns with the old view already gone
  // and pager_ null, so code using the pager has to allow for that.
  view_ = category >= 0 && category < std::int32_t(kViews.size()) ? getObject(kViews[std::size_t(category)]) : nullptr;
  if (!view_ || holder == nullptr) return;
  holder->addChild(view_);
  Group* view = view_->asGroup();
  if (view == nullptr) return;
  const auto rows = category == QXGlobaldef::ACHIEVENMENT_ALL
                        ? QXAchievementSystemManager::getAchievementList()
                        : QXAchievementSystemManager::getAchievementListBySort(category);
  // The list's name carries the category: category 2 looks for "mcAchievement_2". The callback
  // captures this, so the pager must not outlive the panel; closeComponent drops it.
  pager_ = AchievementRowArt::pagerOver(*view, "mcAchievement_" + number,
                                        [this](runtime::display::Node& item, const Value& entry) { drawRow(item, entry); });
  AchievementRowArt::fill(pager_.get(), rows);
  const QXAchievementSystemManager* manager = QXAchievementSystemManager::current();
  // Without a manager the finished count is 0. With 3 finished among 12 rows the field reads
  // "3/12".
  const std::int32_t finished = manager ? manager->getAlreadyAchievementCountBySort(category) : 0;
  AchievementRowArt::setBold(*view, "txt_achievement_count",
                             std::to_string(finished) + "/" + std::to_string(rows.size()));
  runtime::trace(runtime::LogLevel::Info, "[ui]achievements category " + number + " " + std::to_string(finished) +
                                              "/" + std::to_string(rows.size()));
}

// Draws one row. The "mc_selected" mark follows appellation_is_open alone, while the picture
// depends on whether the finish percent equals ACHIEVEMENT_FINISH. Without a manager the
// achievement is drawn as unfinished.
void QXMyAchievementSubPanel::drawRow(runtime::display::Node& item, const Value& entry) const {
  Group* row = item.asGroup();
  const auto achievement = AchievementRowArt::rowOf(entry);
  if (row == nullptr || !achievement) return;
  if (auto* marker = row->childByName("mc_selected")) {
    SkinParts::quiet(marker);
    marker->setVisible(achievement->appellation_is_open != 0);
  }
  const QXAchievementSystemManager* manager = QXAchievementSystemManager::current();
  const bool finished =
      manager && manager->getAchievementFinishPercentById(achievement->id) == QXGlobaldef::ACHIEVEMENT_FINISH;
  AchievementRowArt::showPicture(*row, *achievement, finished);
}

void QXMyAchievementSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  // The button's position is its category: "btn_warrior_achievement" at index 2 opens
  // "achievement_2". kButtons and kViews must therefore keep the same order.
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (name == kButtons[i]) showCategory(std::int32_t(i));
}

void QXMyAchievementSubPanel::onMouseOver(Event& event) {
  if (targetName(event) != "btn_achievement") return;
  if (const auto row = AchievementRowArt::rowUnder(pager_.get(), event.target())) AchievementRowArt::showTip(*row);
}

// Hides the tip whatever the pointer left, with no check of the name.
void QXMyAchievementSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

// The pager goes before the view it was built over, and both go before the base class closes.
void QXMyAchievementSubPanel::closeComponent() {
  if (pager_) pager_->destroy();
  pager_.reset();
  view_.reset();
  QXSubPanel::closeComponent();
}
