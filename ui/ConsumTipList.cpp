/*
 * Draws one settings row into its item clip and can redraw the check mark alone, so that a toggle
 * need not rebuild the row. Both paths share one rule for the frame.
 */
#include "ui/ConsumTipList.h"

#include <string>

#include "runtime/display/TextBox.h"

using runtime::display::Clip;

namespace {

void showCheck(Clip& item, const runtime::amf::Value& row) {
  if (auto* check = dynamic_cast<Clip*>(item.childByName("mc_check"))) check->gotoAndStop(row["isNotPrompt"].toBool() ? 2 : 1);
}

}  // namespace

void ConsumTipList::createItemContent(const runtime::amf::Value& row, Clip& item) {
  showCheck(item, row);
  if (auto* field = dynamic_cast<runtime::display::TextBox*>(item.childByName("txt_field")))
    field->setHtmlText(row["labelField"].toText());
  item.setHandCursor(true);
}

void ConsumTipList::setItemState(int position, const runtime::amf::Value& row) {
  // Item clips are found by name: position 3 is "mc_list_item_3". A missing list or item leaves
  // the display unchanged.
  auto* list = listClip() ? dynamic_cast<runtime::display::Group*>(listClip()->childByName("mc_list")) : nullptr;
  if (list == nullptr) return;
  if (auto* item = dynamic_cast<Clip*>(list->childByName("mc_list_item_" + std::to_string(position)))) showCheck(*item, row);
}
