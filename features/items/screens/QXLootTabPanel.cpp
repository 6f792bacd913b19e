/*
 * Registers the four enhancement pages in tab order and decides from the player's main task which
 * tabs stay visible. Opening rows are gathered from the function-open table, sorted by id, and
 * matched to tabs purely by position. The view is built first on the requested tab, and only then
 * are the locked tabs hidden. The rows and the main task are read during initializeView alone, so
 * a task change afterwards does not alter the tabs of a view already built.
 */
#include "features/items/screens/QXLootTabPanel.h"

#include <algorithm>
#include <string>

#include "features/items/screens/QXEquipMakeSubPanel.h"
#include "features/items/screens/QXLootRefineSubPanel.h"
#include "features/items/screens/QXLootSoulMergeSubPanel.h"
#include "features/items/screens/QXLootUpgradeSubPanel.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "runtime/Log.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"

namespace {

// The type-4 rows' task ids by ascending row id.
std::vector<std::int32_t> openingTaskIds() {
  // The id stands first in each pair so that the default pair ordering sorts by row id and uses
  // the task id only to break ties.
  std::vector<std::pair<std::int32_t, std::int32_t>> rows;
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry && registry->functionOpen)
    for (const auto& row : registry->functionOpen->getValues())
      if (row && row->type == QXLootTabPanel::OPEN_ROW_TYPE) rows.emplace_back(row->id, row->taskid);
  // The position after sorting is the tab index: rows (7, task 30) and (5, task 10) become {10,
  // 30}, so tab 0 needs task 10 and tab 1 needs task 30.
  std::stable_sort(rows.begin(), rows.end());
  std::vector<std::int32_t> ids;
  for (const auto& [id, task] : rows) ids.push_back(task);
  return ids;
}

// Gives 0 when there is no task proxy or no main task, which keeps open only the tabs that have no
// row or whose task id is 0 or less.
std::int32_t mainTaskId() {
  const QXTaskSystemProxy* tasks = QXTaskSystemProxy::instance();
  const auto main = tasks ? tasks->userMainTask() : nullptr;
  return main ? main->taskId : 0;
}

}  // namespace

QXLootTabPanel::QXLootTabPanel() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  const auto page = [](std::string_view skin) { return std::string(skin); };
  // The order here fixes the tab indexes used by initViewIndex and openTabs, and the number of
  // pages must stay equal to TAB_COUNT.
  setDataList({QXSubPanelInfo(QXSubPanelInfo::of<QXEquipMakeSubPanel>(), page(QXEquipMakeSubPanel::SKIN),
                              page(QXEquipMakeSubPanel::SKIN)),
               QXSubPanelInfo(QXSubPanelInfo::of<QXLootUpgradeSubPanel>(), page(QXLootUpgradeSubPanel::SKIN),
                              page(QXLootUpgradeSubPanel::SKIN)),
               QXSubPanelInfo(QXSubPanelInfo::of<QXLootRefineSubPanel>(), page(QXLootRefineSubPanel::SKIN),
                              page(QXLootRefineSubPanel::SKIN)),
               QXSubPanelInfo(QXSubPanelInfo::of<QXLootSoulMergeSubPanel>(), page(QXLootSoulMergeSubPanel::SKIN),
                              page(QXLootSoulMergeSubPanel::SKIN))});
}

std::vector<bool> QXLootTabPanel::openTabs(const std::vector<std::int32_t>& rowTaskIds, std::int32_t mainTaskId) {
  std::vector<bool> open(TAB_COUNT, true);
  // Tabs without a row stay open and surplus rows are ignored. With rows {10, 30} and main task 20
  // the result is open, hidden, open, open.
  for (std::size_t i = 0; i < open.size() && i < rowTaskIds.size(); ++i) open[i] = rowTaskIds[i] <= mainTaskId;
  return open;
}

void QXLootTabPanel::initializeView() {
  const std::int32_t asked = data().isArray() ? data()[0].toInt() : 0;
  // An index outside 0 to 3 falls back to the first tab: 4 and -1 both give 0.
  initViewIndex = asked >= TAB_COUNT ? 0 : std::max(asked, 0);
  initViewData = data().isArray() && data().size() > 1 ? data()[1] : runtime::amf::Value::null();
  QXTabPanel::initializeView();
  const std::int32_t task = mainTaskId();
  const std::vector<bool> open = openTabs(openingTaskIds(), task);
  std::string shown;
  for (int i = 0; i < TAB_COUNT; ++i) {
    const bool visible = open[static_cast<std::size_t>(i)];
    if (!visible) setMenuItemEnable(i, false);
    shown += visible ? '1' : '0';
  }
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]enhancement shown tab " + std::to_string(initViewIndex) + " tabs " +
                                              shown + " main task " + std::to_string(task));
}
