/*
 * Builds a stack record from a server object and finds the template row behind it. Which table
 * applies depends on `type`, so each row getter answers for one type and returns null for others.
 * The quality and sort getters build on these and fall back to 0, which lets callers sort stacks
 * without checking for rows.
 */
#include "features/items/QXItemInfo.h"

#include <algorithm>

#include "enum/ItemConst.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/RegistryLookup.h"

std::shared_ptr<QXItemInfo> QXItemInfo::createItemInfo(const runtime::amf::Value& object) {
  auto item = std::make_shared<QXItemInfo>();
  item->id = object["id"].toInt();
  item->num = object["num"].toInt();
  item->type = object["type"].toInt();
  item->templateID = object["itemId"].toInt();
  return item;
}

std::shared_ptr<QXItemInfo> QXItemInfo::clone() const { return std::make_shared<QXItemInfo>(*this); }

// The copies keep the stack's id, type and template, and the stack itself keeps its count. With
// num 3, n = 5 gives three copies; n of 0 or less gives an empty list.
std::vector<std::shared_ptr<QXItemInfo>> QXItemInfo::splitItemInfo(std::int32_t n) const {
  std::vector<std::shared_ptr<QXItemInfo>> out;
  for (std::int32_t i = 0; i < std::min(n, num); ++i) {
    auto one = clone();
    one->num = 1;
    out.push_back(std::move(one));
  }
  return out;
}

std::shared_ptr<QXWarriorPreferTemplate> QXItemInfo::preferenceRow() const {
  if (type != ItemConst::ITEM_TYPE_PREFERENCE) return nullptr;
  return tables::lookup(&QXTemplateDataManager::warriorPreferLoader, templateID);
}

std::shared_ptr<QXItemSoulInfoTemplate> QXItemInfo::soulRow() const {
  if (type != ItemConst::ITEM_TYPE_SOUL) return nullptr;
  return tables::lookup(&QXTemplateDataManager::itemSoulInfoTemplateLoader, templateID);
}

std::shared_ptr<QXItemSundryInfoTemplate> QXItemInfo::sundryRow() const {
  if (type != ItemConst::ITEM_TYPE_CARD) return nullptr;
  return tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, templateID);
}

std::int32_t QXItemInfo::sortType() const {
  const auto row = sundryRow();
  return row ? row->sort_id : 0;
}

std::int32_t QXItemInfo::preferQuality() const {
  const auto row = preferenceRow();
  return row ? row->quality : 0;
}

std::shared_ptr<QXItemSoulInfoTemplate> QXItemInfo::getNextQualitySoulTemplate() const {
  const auto row = soulRow();
  // A soul of quality 11 leads to the row of quality 12; one of quality 12 stops here.
  if (!row || row->quality >= MAX_SOUL_QUALITY) return nullptr;
  // Rows are matched by soul type and quality, so template ids need not be consecutive.
  for (const auto& other : tables::allRows(&QXTemplateDataManager::itemSoulInfoTemplateLoader))
    if (other && other->type == row->type && other->quality == row->quality + 1) return other;
  return nullptr;
}
