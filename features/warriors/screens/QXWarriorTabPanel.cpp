/*
 * Builds the seven-page warrior screen and decides, once at opening, which page comes first and
 * which tabs stay visible. The constructor hands the page list to the tab panel base. When the
 * view is set up, the opening data supplies the page index, and the function_open rows together
 * with the current main task id supply the tab visibility. The position of a page in the list, its
 * tab number and its place in the rule's result are the same index, so the three must stay in
 * step.
 */
#include "features/warriors/screens/QXWarriorTabPanel.h"

#include <algorithm>
#include <string>

#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/warriors/screens/QXWarriorCultivateSubPanel.h"
#include "features/warriors/screens/QXWarriorEquipSoulSubPanel.h"
#include "features/warriors/screens/QXWarriorEquipSubPanel.h"
#include "features/warriors/screens/QXWarriorExpSubPanel.h"
#include "features/warriors/screens/QXWarriorRecruitSubPanel.h"
#include "features/warriors/screens/QXWarriorTalentSkillSubPanel.h"
#include "features/warriors/screens/QXWarriorTrainSubPanel.h"
#include "runtime/Log.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"

namespace {

// A page class must provide a SKIN constant, which is passed twice, as the second and the third
// argument of the page's info.
template <class Page>
QXSubPanelInfo tabPageOf() {
  return QXSubPanelInfo(QXSubPanelInfo::of<Page>(), std::string(Page::SKIN), std::string(Page::SKIN));
}

}  // namespace

QXWarriorTabPanel::QXWarriorTabPanel() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
  // The order here fixes the tab numbers: an entry moved or added shifts the pages named by the
  // opening data and gated by tabsOpenByTask, and the count must match MENU_ITEM_COUNT.
  setDataList({tabPageOf<QXWarriorRecruitSubPanel>(), tabPageOf<QXWarriorTrainSubPanel>(), tabPageOf<QXWarriorEquipSubPanel>(),
               tabPageOf<QXWarriorCultivateSubPanel>(), tabPageOf<QXWarriorEquipSoulSubPanel>(),
               tabPageOf<QXWarriorTalentSkillSubPanel>(), tabPageOf<QXWarriorExpSubPanel>()});
}

std::vector<bool> QXWarriorTabPanel::tabsOpenByTask(const std::vector<std::shared_ptr<QXFunctionOpenTemplate>>& rows,
                                                    std::int32_t mainTaskId) {
  std::vector<std::shared_ptr<QXFunctionOpenTemplate>> tabs;
  for (const auto& row : rows)
    if (row && row->type == TAB_FUNCTION_TYPE) tabs.push_back(row);
  // Rows may arrive in any order, so the tab number comes from the sorted position, not from the
  // id itself. With main task 8 and rows (id 30, task 0), (id 10, task 5), (id 20, task 12), tab 0
  // is open, tab 1 hidden and tab 2 open.
  std::stable_sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  // Tabs start open, so those without a row stay visible; rows beyond the seventh are ignored.
  std::vector<bool> open(MENU_ITEM_COUNT, true);
  for (std::size_t k = 0; k < tabs.size() && k < open.size(); ++k) open[k] = tabs[k]->taskid <= mainTaskId;
  return open;
}

void QXWarriorTabPanel::initializeView() {
  const std::int32_t asked = data().isArray() ? data()[0].toInt() : 0;
  // Settled before the base class sets up its view. An index outside 0 to 6, such as -1 or 7,
  // falls back to page 0.
  initViewIndex = asked >= 0 && asked < MENU_ITEM_COUNT ? asked : 0;
  QXTabPanel::initializeView();
  QXCompomentManager::adjustComponentPosition(*this);
  const QXTaskSystemProxy* tasks = QXTaskSystemProxy::instance();
  const auto mainTask = tasks ? tasks->userMainTask() : nullptr;
  // Without a main task the id is 0, which hides each tab whose row asks for a task above 0.
  const std::int32_t mainTaskId = mainTask ? mainTask->taskId : 0;
  const std::vector<bool> open = tabsOpenByTask(tables::allRows(&QXTemplateDataManager::functionOpen), mainTaskId);
  std::string shown;
  for (int tab = 0; tab < MENU_ITEM_COUNT; ++tab) {
    const bool visible = open[static_cast<std::size_t>(tab)];
    if (!visible) setMenuItemEnable(tab, false);
    if (visible) shown += std::to_string(tab);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior screen tab " + std::to_string(initViewIndex) + " tabs " + shown);
}

void QXWarriorTabPanel::onMouseClick(Event& event) {
  QXTabPanel::onMouseClick(event);
  if (targetName(event) == "btn_handbook")
    HudMenu::openScreen(ComponentType::COMPONENT_WARRIOR_HANDBOOK, "QXWarriorHandbookTabPanel", runtime::amf::Value::array({0}));
}
