/*
 * Sorts and splits the wish awards once when the screen opens, then only switches between the two
 * finished lists. initializeView fills lists_, builds the pager and calls showList, which the two
 * pool buttons call again later. showList is the one place that changes silverShown_, the tab
 * frames and the paged rows, so the three stay in step.
 */
#include "features/rewards/screens/QXBlessAwardWarehouse.h"

#include <algorithm>
#include <string>

#include "features/account/hud/HudMenu.h"
#include "features/rewards/screens/WishAwardSlot.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXPageController.h"
#include "ui/SkinParts.h"

using runtime::display::Group;

// Works on a copy of the pointers, so the caller's order is untouched while the rows themselves
// are shared. Null rows are dropped first because the comparison dereferences both sides. Rows
// with equal sort_id keep their incoming order. For example, sort ids 101, 103, 102 come out as
// 103, 102, 101 in each list they belong to.
QXBlessAwardWarehouse::Lists QXBlessAwardWarehouse::possibleAwards(const Rows& rows) {
  Rows sorted;
  for (const auto& row : rows)
    if (row) sorted.push_back(row);
  // By the number: the shipped sort ids all have three digits, where the number's order is the text's.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->sort_id > b->sort_id; });
  Lists lists;
  for (const auto& row : sorted) {
    if (row->silvery_odds != 0) lists.silver.push_back(row);
    if (row->golden_odds != 0) lists.gold.push_back(row);
  }
  return lists;
}

QXBlessAwardWarehouse::QXBlessAwardWarehouse() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

QXBlessAwardWarehouse::~QXBlessAwardWarehouse() = default;

void QXBlessAwardWarehouse::initializeView() {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry && registry->vowAwardTemplateLoader) lists_ = possibleAwards(registry->vowAwardTemplateLoader->getValues());
  const auto& skin = mainClip();
  // The pager must exist before showList below, which skips the update when pages_ is null and
  // would leave the first list undrawn.
  if (Group* list = skin ? SkinParts::group(*skin, "mc_soul") : nullptr)
    pages_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                &WishAwardSlot::fill);
  // Without an array as data the silver list is shown; with one, a false first element selects
  // gold.
  showList(!data().isArray() || data()[0].toBool());
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXBlessAwardWarehouse::removeCallBacks() {
  if (pages_) pages_->destroy();
  pages_.reset();
}

void QXBlessAwardWarehouse::showList(bool silver) {
  silverShown_ = silver;
  const auto& skin = mainClip();
  if (skin) {
    if (auto gold = HudMenu::clipIn(*skin, "mc_gold_pool")) gold->gotoAndStop(silver ? 1 : 2);
    if (auto silverClip = HudMenu::clipIn(*skin, "mc_silver_pool")) silverClip->gotoAndStop(silver ? 2 : 1);
  }
  const Rows& rows = silver ? lists_.silver : lists_.gold;
  if (pages_) pages_->update(WishAwardSlot::entries(rows));
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]possible awards ") + (silver ? "silver" : "gold") + " lists " +
                                              std::to_string(rows.size()));
}

void QXBlessAwardWarehouse::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_gold_pool") showList(false);
  else if (name == "btn_silver_pool") showList(true);
}
