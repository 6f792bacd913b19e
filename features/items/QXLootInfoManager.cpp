/*
 * Keeps the player's own loots and a friend's, and answers queries by id, altar state and package.
 * Changes to the own list go through changed(), which advances the revisions that derived sums
 * depend on. Scene queries on the own list pass through userLoots() and therefore sort it.
 */
#include "features/items/QXLootInfoManager.h"

#include <algorithm>

#include "battle/objects/RecordRevision.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXShareType.h"
#include "runtime/Log.h"
#include "templates/QXLootTemplate.h"

using runtime::amf::Value;

// Appends without clearing the list or comparing ids, unlike addLoot.
void QXLootInfoManager::onRecLoginLootInfo(const Value& response) {
  const Value& loots = response["loots"];
  if (loots.isArray())
    for (std::size_t i = 0; i < loots.size(); ++i)
      if (!loots[i].isNullish()) userLoots_.push_back(parseLootInfo(loots[i]));
  changed();
  runtime::trace(runtime::LogLevel::Debug,
                 "[QXLootInfoManager.onRecLoginLootInfo]" + std::to_string(userLoots_.size()) + " loots");
}

const QXLootInfoManager::Loots& QXLootInfoManager::userLoots() {
  // Equal loots keep their relative order. Quality 2 type 3 comes before quality 3 type 1, and a
  // loot without a row sorts as 0 and 0.
  std::stable_sort(userLoots_.begin(), userLoots_.end(), [](const QXLootInfo& a, const QXLootInfo& b) {
    if (a.templateQuality() != b.templateQuality()) return a.templateQuality() < b.templateQuality();
    return a.templateType() < b.templateType();
  });
  return userLoots_;
}

std::optional<QXLootInfo> QXLootInfoManager::getLootById(std::int32_t lootId) const {
  for (const auto& loot : userLoots_)
    if (loot.lootId == lootId) return loot;
  return std::nullopt;
}

// The returned reference points into userLoots_; a later add, removal or sort can invalidate it or
// put another loot there, so copy it to keep it.
const QXLootInfo& QXLootInfoManager::addLoot(const QXLootInfo& loot) {
  changed();
  for (auto& held : userLoots_)
    if (held.lootId == loot.lootId) return held = loot;
  return userLoots_.emplace_back(loot);
}

void QXLootInfoManager::addLoots(const Value& list) {
  if (!list.isArray()) return;
  // Holds copies, so the announcement does not depend on positions in userLoots_.
  std::vector<QXLootInfo> stored;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].isNullish()) continue;
    stored.push_back(addLoot(parseLootInfo(list[i])));
    const auto row = stored.back().getTemplate();
    if (const auto& platform = QXSession::currentPlatform())
      platform->putShare(QXShareType::ADD_LOOT, {std::any(row && row->name ? *row->name : std::string())});
  }
  // Runs once, after the whole list is stored; a list with nothing to store announces nothing.
  if (!stored.empty()) QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_GET_LOOT, stored);
}

void QXLootInfoManager::removeLootById(std::int32_t lootId) {
  std::erase_if(userLoots_, [lootId](const QXLootInfo& loot) { return loot.lootId == lootId; });
  changed();
}

// Any scene other than SELF means the friend's loots, which stay in the order they were set.
const QXLootInfoManager::Loots& QXLootInfoManager::ofScene(std::string_view scene) {
  return scene == QXGlobaldef::SELF ? userLoots() : friendLoots_;
}

QXLootInfoManager::Loots QXLootInfoManager::getDecoratedLoots(std::string_view scene) {
  Loots out;
  for (const auto& loot : ofScene(scene))
    if (loot.pos != -1) out.push_back(loot);
  return out;
}

QXLootInfoManager::Loots QXLootInfoManager::getUndecoratedLoots(std::string_view scene) {
  Loots out;
  for (const auto& loot : ofScene(scene))
    if (loot.pos == -1) out.push_back(loot);
  return out;
}

// Counts enshrined loots only; those without a row are left out.
QXLootInfoManager::Loots QXLootInfoManager::getLootsByPackageId(std::string_view scene, std::int32_t packageId) {
  Loots out;
  for (const auto& loot : getDecoratedLoots(scene)) {
    const auto row = loot.getTemplate();
    if (row && row->package_id == packageId) out.push_back(loot);
  }
  return out;
}

void QXLootInfoManager::changed() {
  ++revision_;
  // The warriors' stats sum the enshrined loots' strengths.
  RecordRevision::touchCurrent();
}
