/*
 * Translates between store records and the small entry values that lists and popups pass around.
 * listTab picks a tab's records and wraps each in an entry holding its type, its keys and a sort
 * field, but neither count nor name; stackOf, pieceOf and lootOf go the other way and look the
 * record up by those keys. kindOf reads the type and guards these three lookups, so an entry of
 * the wrong kind gives nothing instead of some other record.
 */
#include "features/items/screens/WarehouseEntries.h"

#include "battle/objects/QXEquipmentInfo.h"
#include "enum/ItemConst.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/screens/ItemScreenServices.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "ui/QXTileList.h"

using runtime::amf::Value;

namespace {

// Tabs 0, 4 and 5 split the card stacks by their sundry row's type.
bool cardInTab(const QXItemInfo& stack, int tab) {
  const auto row = stack.sundryRow();
  // A stack whose row is missing appears in none of the three tabs.
  if (!row) return false;
  if (tab == WarehouseEntries::GIFT) return row->type == ItemConst::ITEM_TYPE_WARRIOR_GIFT_CARD;
  // Gift cards are ruled out first and warrior cards then split the rest, so a stack falls in
  // exactly one tab: an experience card belongs to neither GIFT nor WARRIOR_CARD and is listed
  // under MAGIC_CARD.
  if (row->type == ItemConst::ITEM_TYPE_WARRIOR_GIFT_CARD) return false;
  const bool warriorCard = row->type == ItemConst::ITEM_TYPE_WARRIOR_CARD;
  return tab == WarehouseEntries::WARRIOR_CARD ? warriorCard : !warriorCard;
}

}  // namespace

std::vector<Value> WarehouseEntries::listTab(int tab, const ItemScreenServices& stores) {
  std::vector<Value> out;
  switch (tab) {
    case EQUIP:
      // A store that is null leaves its tab empty, here and in the cases below.
      if (stores.equipments)
        for (const auto& piece : stores.equipments->getCanEquipList()) out.push_back(pieceEntry(*piece));
      break;
    case LOOT:
      if (stores.loots)
        for (const auto& loot : stores.loots->userLoots()) out.push_back(lootEntry(loot));
      break;
    case SOUL:
      if (stores.items)
        for (const auto& stack : stores.items->getItemInfosByType(ItemConst::ITEM_TYPE_SOUL))
          out.push_back(stackEntry(*stack));
      break;
    case MAGIC_CARD:
    case GIFT:
    case WARRIOR_CARD:
      if (stores.items)
        for (const auto& stack : stores.items->getItemInfosByType(ItemConst::ITEM_TYPE_CARD))
          if (cardInTab(*stack, tab)) out.push_back(stackEntry(*stack));
      break;
    default: break;
  }
  return out;
}

// Each key must be a field that the tab's entries carry, spelled alike: loot entries hold
// templateId, stack entries templateID.
WarehouseEntries::Order WarehouseEntries::orderOf(int tab) {
  switch (tab) {
    case EQUIP: return {"equipPutLvl", QXTileList::NUMERIC | QXTileList::DESCENDING};
    case LOOT: return {"templateId", QXTileList::NUMERIC};
    case SOUL: return {"templateID", QXTileList::NUMERIC};
    default: return {"sortType", QXTileList::NUMERIC};
  }
}

int WarehouseEntries::menuFrame(int tab) {
  switch (tab) {
    case EQUIP: return 1;
    case LOOT: return 2;
    case SOUL: return 4;
    case WARRIOR_CARD: return 7;
    // MAGIC_CARD and GIFT share this frame.
    default: return 5;
  }
}

Value WarehouseEntries::stackEntry(const QXItemInfo& stack) {
  return Value::object({{"type", stack.type},
                        {"id", stack.id},
                        {"templateID", stack.templateID},
                        {"sortType", stack.sortType()}});
}

Value WarehouseEntries::pieceEntry(const QXEquipmentInfo& piece) {
  return Value::object({{"type", std::string(QXEquipmentInfo::type)},
                        {"userEquipmentId", piece.userEquipmentId},
                        {"equipPutLvl", piece.equipPutLvl()}});
}

Value WarehouseEntries::lootEntry(const QXLootInfo& loot) {
  return Value::object(
      {{"type", std::string(QXLootInfo::type)}, {"lootId", loot.lootId}, {"templateId", loot.templateId()}});
}

WarehouseEntries::Kind WarehouseEntries::kindOf(const Value& entry) {
  const Value& type = entry["type"];
  // Equipment and loot mark their type with a string, stacks with a number, so the value's own
  // type is tested before it is read.
  if (type.isString()) {
    if (type.toText() == QXEquipmentInfo::type) return Kind::Equipment;
    if (type.toText() == QXLootInfo::type) return Kind::Loot;
    return Kind::None;
  }
  switch (type.toInt()) {
    case ItemConst::ITEM_TYPE_PREFERENCE: return Kind::Preference;
    case ItemConst::ITEM_TYPE_SOUL: return Kind::Soul;
    case ItemConst::ITEM_TYPE_CARD: return Kind::Card;
    default: return Kind::None;
  }
}

std::shared_ptr<QXItemInfo> WarehouseEntries::stackOf(const Value& entry, const ItemScreenServices& stores) {
  const Kind kind = kindOf(entry);
  if (!stores.items || (kind != Kind::Soul && kind != Kind::Card && kind != Kind::Preference)) return nullptr;
  // The store is asked by item type and template id together, the pair that stackEntry wrote.
  return stores.items->getItemInfoByTemplateId(entry["type"].toInt(), entry["templateID"].toInt());
}

std::shared_ptr<QXEquipmentInfo> WarehouseEntries::pieceOf(const Value& entry, const ItemScreenServices& stores) {
  if (!stores.equipments || kindOf(entry) != Kind::Equipment) return nullptr;
  return stores.equipments->getEquipInfo(entry["userEquipmentId"].toInt());
}

std::optional<QXLootInfo> WarehouseEntries::lootOf(const Value& entry, const ItemScreenServices& stores) {
  // Loot is handed out by value, so its absence is an empty optional rather than the null pointer
  // of the other two lookups.
  if (!stores.loots || kindOf(entry) != Kind::Loot) return std::nullopt;
  return stores.loots->getLootById(entry["lootId"].toInt());
}
