/*
 * Fills two paged lists and a set of count texts and bars from the current achievement manager, in
 * one pass when the view is built. Both lists go through the shared row helpers with the same draw
 * function, since every entry on them is shown as finished. Later input only opens or hides tips,
 * for which the hovered button's name picks the pager to search. The pagers are owned here and are
 * torn down before the base panel closes.
 */
#include "features/rewards/screens/QXAchievementCompareSubPanel.h"

#include <string>

#include "core/QXGlobaldef.h"
#include "features/rewards/QXAchievementSystemManager.h"
#include "features/rewards/screens/AchievementRowArt.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXAchievementTemplate.h"
#include "ui/QXToolTipManager.h"

using runtime::amf::Value;
using runtime::display::Group;

namespace {
// Draws nothing when the item is not a group or the entry gives no achievement row. The final true
// asks for the finished look.
void drawFinished(runtime::display::Node& item, const Value& entry) {
  const auto row = AchievementRowArt::rowOf(entry);
  if (Group* group = item.asGroup(); group != nullptr && row) AchievementRowArt::showPicture(*group, *row, true);
}
}  // namespace

// Works in doubles because an integer 1 / 3 would already be 0: 1 of 3 gives 33.33 and so 33, 3 of
// 4 gives 75. A total of 0 or below gives 0, but a finished count above the total is not capped at
// 100.
std::int32_t QXAchievementCompareSubPanel::percentOf(std::int32_t finished, std::int32_t total) {
  if (total <= 0) return 0;
  return runtime::cutInt32(double(finished) / double(total) * 100);
}

void QXAchievementCompareSubPanel::initializeView() {
  QXSubPanel::initializeView();
  const auto& page = mainClip();
  const QXAchievementSystemManager* manager = QXAchievementSystemManager::current();
  // drawCategory uses the page and the manager without testing them again, so it may only be
  // called past this point.
  if (!page || manager == nullptr) return;
  theirs_ = AchievementRowArt::pagerOver(*page, "mc_ta_achievement", drawFinished);
  mine_ = AchievementRowArt::pagerOver(*page, "mc_my_achievement", drawFinished);
  // Kept in locals because the same lists fill the pagers and supply the two difference counts and
  // the trace below.
  const auto theirs = manager->getTaHaveAchievementList();
  const auto mine = manager->getMyHaveAchievementList();
  AchievementRowArt::fill(theirs_.get(), theirs);
  AchievementRowArt::fill(mine_.get(), mine);
  AchievementRowArt::setBold(*page, "txt_my_count",
                             std::to_string(manager->getAlreadyAchievementCountBySort(QXGlobaldef::ACHIEVENMENT_ALL)));
  AchievementRowArt::setBold(*page, "txt_ta_count",
                             std::to_string(manager->getFriendAchievmentBySort(QXGlobaldef::ACHIEVENMENT_ALL)));
  AchievementRowArt::setBold(*page, "txt_ta_achievement", std::to_string(theirs.size()));
  AchievementRowArt::setBold(*page, "txt_my_achievment", std::to_string(mine.size()));
  drawCategory(QXGlobaldef::ACHIEVENMENT_PRINCESS, "princess");
  drawCategory(QXGlobaldef::ACHIEVENMENT_WARRIOR, "warrior");
  drawCategory(QXGlobaldef::ACHIEVENMENT_GROW, "grow");
  drawCategory(QXGlobaldef::ACHIEVENMENT_OTHER, "other");
  runtime::trace(runtime::LogLevel::Info, "[ui]achievement comparison theirs " + std::to_string(theirs.size()) +
                                              " mine " + std::to_string(mine.size()));
}

// The sort selects the counts and the name builds the child names: "grow" leads to
// "txt_grow_achievement", "mc_grow_percent" and "txt_percent_grow". A new category therefore needs
// skin children that follow this pattern.
void QXAchievementCompareSubPanel::drawCategory(std::int32_t sort, std::string_view name) {
  const auto& page = mainClip();
  const QXAchievementSystemManager* manager = QXAchievementSystemManager::current();
  const std::string key(name);
  const std::int32_t finished = manager->getFriendAchievmentBySort(sort);
  const auto total = std::int32_t(QXAchievementSystemManager::getAchievementListBySort(sort).size());
  AchievementRowArt::setBold(*page, "txt_" + key + "_achievement", std::to_string(finished) + "/" + std::to_string(total));
  const std::int32_t percent = percentOf(finished, total);
  // The bar's present width is taken as the full length, so this must run once per freshly built
  // skin; a second call would shrink an already shortened bar. At width 90 with 1 of 3 finished it
  // becomes 30. It scales by the counts, not by the cut percentage.
  if (auto* bar = page->childByName("mc_" + key + "_percent")) bar->setWidth(total > 0 ? bar->width() * finished / total : 0);
  AchievementRowArt::setBold(*page, "txt_percent_" + key, std::to_string(percent) + "%");
  runtime::trace(runtime::LogLevel::Info, "[ui]achievement comparison " + key + " " + std::to_string(finished) + "/" +
                                              std::to_string(total) + " " + std::to_string(percent) + "%");
}

void QXAchievementCompareSubPanel::onMouseOver(Event& event) {
  const std::string_view name = targetName(event);
  // Any other target leaves the pager null, and the lookup below is then expected to give no row,
  // so no tip appears.
  const QXPageController* pager = name == "btn_ta_achievement" ? theirs_.get()
                                  : name == "btn_my_achievement" ? mine_.get()
                                                                 : nullptr;
  if (const auto row = AchievementRowArt::rowUnder(pager, event.target())) AchievementRowArt::showTip(*row);
}

void QXAchievementCompareSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXAchievementCompareSubPanel::closeComponent() {
  // Each pager is destroyed and released while the page it was built over is still open, hence
  // before the base class closes. A pager that was never created, after an early return in
  // initializeView, is skipped.
  for (auto* pager : {&theirs_, &mine_}) {
    if (*pager) (*pager)->destroy();
    pager->reset();
  }
  QXSubPanel::closeComponent();
}
