/*
 * Reads a reward card from a server object, then resolves it to a table row, an asset name and a
 * picture. The steps build on each other: getAssetUrl() asks getAssetId(), which asks the row
 * getters, and those test ct before they treat value as a row id.
 */
#include "templates/QXRewardCardInfo.h"

#include "core/QXGlobaldef.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/RegistryLookup.h"

QXRewardCardInfo QXRewardCardInfo::fromValue(const runtime::amf::Value& object) {
  QXRewardCardInfo card;
  card.ct = object["ct"].toInt();
  card.id = object["id"].toInt();
  card.value = object["value"].toInt();
  return card;
}

std::shared_ptr<QXLootTemplate> QXRewardCardInfo::getLoot() const {
  // The test on ct keeps an amount from being taken for an id: ct 10 with value 7 means 7 gold,
  // not loot row 7.
  return ct == LOOT ? tables::lookup(&QXTemplateDataManager::lootLoader, value) : nullptr;
}

std::shared_ptr<QXWarriorPreferTemplate> QXRewardCardInfo::getPreference() const {
  return ct == PREFERENCE ? tables::lookup(&QXTemplateDataManager::warriorPreferLoader, value) : nullptr;
}

std::shared_ptr<QXItemSundryInfoTemplate> QXRewardCardInfo::getWarriorPresents() const {
  return ct == WARRIOR_PRESENTS ? tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, value)
                                : nullptr;
}

std::optional<std::string> QXRewardCardInfo::getAssetId() const {
  switch (ct) {
    case SILVER: return "silver";
    case GOLD: return "gold";
    case HONOUR_POINT: return "honour";
    case LOOT:
      if (const auto row = getLoot()) return std::to_string(row->assets_id);
      return std::nullopt;
    case PREFERENCE:
      if (const auto row = getPreference()) return std::to_string(row->assets_id);
      return std::nullopt;
    case WARRIOR_PRESENTS:
      if (const auto row = getWarriorPresents()) return std::to_string(row->assets_id);
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<std::string> QXRewardCardInfo::getAssetUrl() const {
  const auto url = [](std::string_view directory, std::string_view name) {
    return QXGlobalFunction::getDirectoryVersion(directory, name, QXGlobaldef::ASSET_TYPE_GIF);
  };
  // Flowers must be handled before getAssetId(), which has no name for them and would end the
  // method with none.
  if (ct == FLOWER) return url(QXGlobaldef::DEFAULT_ASSETS_ID, "flower");
  const auto asset = getAssetId();
  // Covers both a kind without a picture and a row its table lacks.
  if (!asset) return std::nullopt;
  if (ct == SILVER || ct == GOLD || ct == HONOUR_POINT) return url(QXGlobaldef::DEFAULT_ASSETS_ID, *asset);
  if (ct == LOOT) return url(QXGlobaldef::DECORATION_ASSETS_ID, *asset);
  // Only preference and warrior present cards get this far.
  return url(QXGlobaldef::ITEM_ASSETS_ID, *asset);
}
