/*
 * Helpers for drawing achievement rows and for finding the achievement behind a row. Pager entries
 * carry just the row id: fill writes it, and rowOf looks the achievement up again from it. Skin
 * parts that are absent are skipped, so callers need not test for them first.
 */
#include "features/rewards/screens/AchievementRowArt.h"

#include "battle/objects/UIAssetLoader.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "templates/QXAchievementTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXToolTipManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;

namespace AchievementRowArt {

std::string picturePath(const QXAchievementTemplate& row, bool finished) {
  const auto& icon = finished ? row.achievement1_icon : row.achievement2_icon;
  // A row without an icon still yields a path, built from an empty name.
  return QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ACHIEVEMENT_ASSETS_ID, icon.value_or(""),
                                               QXGlobaldef::ASSET_TYPE_GIF);
}

void showPicture(const Group& parent, const QXAchievementTemplate& row, bool finished) {
  if (Group* holder = SkinParts::group(parent, "mc_loader")) UIAssetLoader::load(*holder, picturePath(row, finished));
}

void setBold(const Group& parent, std::string_view name, const std::string& text) {
  auto* box = SkinParts::field(parent, name);
  if (box == nullptr) return;
  SkinParts::quiet(box);
  // The text is escaped before it is wrapped, so a "<" in it shows as a character and does not
  // start a tag.
  box->setHtmlText("<b>" + QXGlobalFunction::escapeHtml(text) + "</b>");
}

std::unique_ptr<QXPageController> pagerOver(const Group& parent, std::string_view name,
                                            QXPageController::ItemFn drawRow) {
  Group* list = SkinParts::group(parent, name);
  if (list == nullptr) return nullptr;
  // The pager gets a shared pointer to the list clip, not the raw one found in the skin.
  return std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                            std::move(drawRow));
}

void fill(QXPageController* pager, const QXAchievementSystemManager::Rows& rows) {
  if (pager == nullptr) return;
  std::vector<Value> entries;
  for (const auto& row : rows) entries.push_back(Value::object({{"id", Value(row->id)}}));
  // An empty row list is passed on as well, so the pager is told that there are no entries.
  pager->update(entries);
}

QXAchievementSystemManager::Row rowOf(const Value& entry) {
  return entry.isObject() ? QXAchievementSystemManager::getAchievementTempById(entry["id"].toInt()) : nullptr;
}

QXAchievementSystemManager::Row rowUnder(const QXPageController* pager, const runtime::display::Node* node) {
  if (pager == nullptr) return nullptr;
  // The climb starts at the node itself. The first node with the item prefix decides, even if its
  // entry yields no achievement; reaching the top without one gives null.
  for (; node != nullptr; node = node->parent())
    if (node->name().starts_with(QXPageController::ITEM_NAME_PREFIX)) return rowOf(pager->getItemData(*node));
  return nullptr;
}

void showTip(const QXAchievementTemplate& row) { QXToolTipManager::showAchievementTip(row); }

}  // namespace AchievementRowArt
