/*
 * Turns an award answer into pictures and amounts on a view whose slots are found by name. One
 * counter runs through the gold and then the items, and it moves on only after a slot was really
 * filled, so the result is both the next free index and the number shown. Gold 50 with the entries
 * "12,3", "bad" and "7,1" fills slots 0, 1 and 2 if both ids have rows, and returns 3.
 */
#include "battle/module/BattleAwardSlots.h"

#include <string>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXGlobaldef.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXTemplateDataManager.h"

using runtime::display::Group;
using runtime::display::PixmapHandle;
using runtime::display::TextBox;

namespace {

constexpr std::string_view kAwardSlotsWho = "[BattleAwardSlots]";
constexpr std::string_view kTimes = "×";

// Shows one award in slot `index`; false when the skin has no such slot.
bool show(Group& view, int index, PixmapHandle picture, const std::string& amount) {
  const std::string n = std::to_string(index);
  auto* holder = dynamic_cast<Group*>(view.childByName("mc_loader_" + n));
  auto* text = dynamic_cast<TextBox*>(view.childByName("txt_award_" + n));
  // Both parts are checked before either is touched, so an incomplete slot is left as it was.
  if (holder == nullptr || text == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, std::string(kAwardSlotsWho) + " no slot " + n + " for an award");
    return false;
  }
  BmdLoader::load(*holder, std::move(picture));
  text->setText(std::string(kTimes) + amount);
  text->setMouseEnabled(false);
  return true;
}

std::shared_ptr<QXItemSundryInfoTemplate> sundryRow(std::int32_t id) {
  auto* registry = QXTemplateDataManager::instance();
  // A missing registry or table counts as a missing row, so the entry is skipped instead of
  // stopping the fill.
  if (registry == nullptr || !registry->itemSundryInfoTemplateLoader) return nullptr;
  return registry->itemSundryInfoTemplateLoader->getValue(id);
}

}  // namespace

int BattleAwardSlots::fill(Group& view, const runtime::amf::Value& answer) {
  int slot = 0;
  if (const std::int32_t gold = answer["addGiftGold"].toInt(); gold != 0) {
    // Without slot 0 there is no place for the items either, so the fill ends here with 0.
    if (!show(view, slot, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::DEFAULT_ASSETS_ID, "gold"),
              std::to_string(gold)))
      return slot;
    ++slot;
  }
  const runtime::amf::Value& items = answer["itemInfoList"];
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string entry = items[i].toText();
    const auto comma = entry.find(',');
    if (comma == std::string::npos) continue;
    const auto row = sundryRow(runtime::amf::Value(entry.substr(0, comma)).toInt());
    if (!row) {
      runtime::trace(runtime::LogLevel::Warn, std::string(kAwardSlotsWho) + " no item row for " + entry);
      continue;
    }
    // The count stays text: whatever follows the first comma is shown unparsed.
    if (!show(view, slot, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::ITEM_ASSETS_ID, std::to_string(row->assets_id)),
              entry.substr(comma + 1)))
      return slot;
    ++slot;
  }
  return slot;
}
