/*
 * Connects the list of the tab in view with the option menu that acts on the selected row. update
 * refills the list, sets the menu's frame and shows or hides btn_change; touching a row adapts the
 * menu to that record; clicking an option hands its name, the selection and the opened menus to
 * WarehouseOptions, which decides on the action and carries it out. initializeView has to come
 * first, since without a list no tab is filled and option clicks are ignored.
 */
#include "features/items/screens/QXWarehouseSubPanel.h"

#include <string>
#include <vector>

#include "features/items/QXItemInfo.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/QXWarehouseDataList.h"
#include "features/items/screens/WarehouseOptions.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "enum/ItemConst.h"
#include "runtime/Log.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXMenuOpenTemplate.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

namespace {

std::vector<std::string> menusOpened() {
  std::vector<std::string> names;
  if (const QXTaskSystemProxy* tasks = QXTaskSystemProxy::instance())
    for (const auto& row : tasks->openInfoList())
      if (row && row->name) names.push_back(*row->name);
  return names;
}

// Joins the entries' keys for the log, in the form 12,15,31; equipment and loot go by their own
// id, stacks by their template.
std::string keysOf(const QXTileList::Entries& entries) {
  std::string out;
  for (const Value& entry : entries) {
    if (!out.empty()) out += ",";
    switch (WarehouseEntries::kindOf(entry)) {
      case WarehouseEntries::Kind::Equipment: out += entry["userEquipmentId"].toText(); break;
      case WarehouseEntries::Kind::Loot: out += entry["lootId"].toText(); break;
      default: out += entry["templateID"].toText(); break;
    }
  }
  return out;
}

}  // namespace

// Both are defined here, where QXWarehouseDataList is complete: the header only declares it, and
// the unique_ptr needs the full type to destroy it.
QXWarehouseSubPanel::QXWarehouseSubPanel() = default;
QXWarehouseSubPanel::~QXWarehouseSubPanel() = default;

void QXWarehouseSubPanel::initializeView() {
  const auto& skin = mainClip();
  if (skin) {
    // The menu comes before the list, which takes it in its constructor; if it is missing, the
    // list is still built but does not listen to the stage.
    optionMenu_ = std::dynamic_pointer_cast<Clip>(getObject("OptionMenuPanel"));
    if (optionMenu_) {
      optionMenu_->setName("mc_option_menu");
      skin->addChild(optionMenu_);
      optionMenu_->setVisible(false);
    }
    if (auto* change = skin->childByName("btn_change")) change->setVisible(false);
    if (Group* listClip = SkinParts::group(*skin, "mc_list_loot"))
      list_ = std::make_unique<QXWarehouseDataList>(std::static_pointer_cast<Group>(listClip->shared_from_this()),
                                                    optionMenu_, ItemScreenServices::current(),
                                                    [this](const Value& entry) { onRowTouched(entry); });
  }
  QXSubPanel::initializeView();
}

void QXWarehouseSubPanel::update(int index) {
  tab_ = index;
  const auto& skin = mainClip();
  if (!skin || !list_) return;
  if (auto* change = skin->childByName("btn_change")) change->setVisible(index == WARRIOR_CARD);
  if (optionMenu_) optionMenu_->gotoAndStop(WarehouseEntries::menuFrame(index));
  const WarehouseEntries::Order order = WarehouseEntries::orderOf(index);
  list_->sortOn({order.key}, order.options);
  auto entries = std::make_shared<QXTileList::Entries>(WarehouseEntries::listTab(index, ItemScreenServices::current()));
  list_->setData(entries);
  runtime::trace(runtime::LogLevel::Info, "[ui]warehouse tab " + std::to_string(index) + " lists " +
                                              std::to_string(entries->size()) + " [" + keysOf(*entries) + "]");
}

void QXWarehouseSubPanel::onRowTouched(const Value& entry) {
  if (!optionMenu_) return;
  const auto stack = WarehouseEntries::stackOf(entry, ItemScreenServices::current());
  const auto row = stack ? stack->sundryRow() : nullptr;
  // Records without a sundry row leave the merge button as it was.
  if (!row) return;
  if (auto* merge = optionMenu_->childByName("btn_mergeCard"))
    merge->setVisible(row->type == ItemConst::ITEM_TYPE_WARRIOR_GIFT_CARD);
}

void QXWarehouseSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string option(targetName(event));
  if (option.rfind("btn_", 0) != 0 || !list_) return;
  const Value selection = list_->selectedData().value_or(Value::null());
  const ItemScreenServices& stores = ItemScreenServices::current();
  const auto action = WarehouseOptions::decide(option, selection, stores, menusOpened());
  // perform does the work and returns the text to log, so this call is more than tracing: removing
  // it would disable the options.
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]warehouse option " + option + ": " + WarehouseOptions::perform(action, stores));
}

void QXWarehouseSubPanel::closeComponent() {
  // The list goes before the base class closes the page, so its listeners and its callback into
  // this page end first.
  list_.reset();
  QXSubPanel::closeComponent();
}
