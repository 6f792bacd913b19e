/*
 * Picks the warriors that the summon screen shows and draws a tile for each. showcase() gives the
 * ids, the screen hands them back as entries, and createItemContent() looks each id up again in
 * the warrior table. The head animations started there are ended by clearHeads(), which has to run
 * while the list still exists.
 */
#include "features/warriors/screens/QXSummonWarriorList.h"

#include <algorithm>

#include "core/QXGlobalFunctionDisplay.h"
#include "features/warriors/screens/WarriorCard.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;

namespace {
// Null when the tile lacks either the info box or the head holder inside it; both callers then
// skip the animation.
std::shared_ptr<Group> headOf(Clip& item) {
  Group* box = SkinParts::group(item, "mc_info_box");
  Group* head = box ? SkinParts::group(*box, "loader_head") : nullptr;
  return head ? std::dynamic_pointer_cast<Group>(head->shared_from_this()) : nullptr;
}
}  // namespace

QXSummonWarriorList::QXSummonWarriorList(std::shared_ptr<Group> listClip)
    : QXTileList(std::move(listClip), {}, [this] {
        // A new page highlights its first tile.
        if (!curPageData().empty()) downItem(curPageData().front());
      }) {}

std::vector<std::int32_t> QXSummonWarriorList::showcase() {
  std::vector<std::shared_ptr<QXWarriorTemplate>> rows;
  if (auto* tables = QXTemplateDataManager::instance(); tables && tables->warriorLoader)
    for (const auto& row : tables->warriorLoader->getValues())
      if (row->is_show != 0) rows.push_back(row);
  // Rows given as id:is_show 11:2, 12:0, 13:1, 14:1 come out as 13, 14, 11. A plain sort could
  // swap 13 and 14.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->is_show < b->is_show; });
  std::vector<std::int32_t> ids;
  for (const auto& row : rows) ids.push_back(row->warrior_id);
  return ids;
}

void QXSummonWarriorList::createItemContent(const Value& entry, Clip& item) {
  auto* tables = QXTemplateDataManager::instance();
  const auto row = tables && tables->warriorLoader ? tables->warriorLoader->getValue(entry.toInt()) : nullptr;
  // An id without a table row leaves the tile as it is.
  if (!row) return;
  if (auto* name = SkinParts::field(item, "txt_warrior_name")) name->setHtmlText("<b>" + WarriorCard::nameHtml(*row) + "</b>");
  if (const auto head = headOf(item)) QXGlobalFunction::loadWarriorImageAnimation(head, row->assets_id);
  Group* box = SkinParts::group(item, "mc_info_box");
  if (auto* quality = box ? dynamic_cast<Clip*>(box->childByName("mc_quality_bg")) : nullptr)
    quality->gotoAndStop(std::string_view("frame_" + row->qualityString()));
}

void QXSummonWarriorList::clearHeads() {
  Group* list = listClip() ? SkinParts::group(*listClip(), "mc_list") : nullptr;
  if (list == nullptr) return;
  for (const auto& child : list->children()) {
    auto* item = dynamic_cast<Clip*>(child.get());
    // Searching from position 0 only tests for the prefix, so other children of "mc_list" are
    // passed over.
    if (item == nullptr || item->name().rfind("mc_list_item_", 0) != 0) continue;
    if (const auto head = headOf(*item)) QXGlobalFunction::loadWarriorImageAnimation(head, 0);
  }
}
