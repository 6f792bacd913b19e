#pragma once
// The warehouse's six tabs as list entries. An entry names its record (by
// kind and key) and carries the tab's sort key; a row looks the record up in
// the stores when it draws, so that it always shows the stores' latest
// record. The entry's "type" is the record's own: the item type number of a
// stack, the text "QXEquipmentInfo" or "QXLootInfo"; code reads the kind
// through kindOf.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/items/QXLootInfo.h"
#include "runtime/amf/Value.h"

class QXEquipmentInfo;
class QXItemInfo;
struct ItemScreenServices;

class WarehouseEntries {
 public:
  // The tabs (constants of the warehouse page).
  static constexpr int MAGIC_CARD = 0;
  static constexpr int EQUIP = 1;
  static constexpr int LOOT = 2;
  static constexpr int SOUL = 3;
  static constexpr int GIFT = 4;
  static constexpr int WARRIOR_CARD = 5;
  static constexpr int TAB_COUNT = 6;

  enum class Kind { None, Preference, Soul, Card, Equipment, Loot };

  // The records of one tab, in store order (the list sorts them).
  static std::vector<runtime::amf::Value> listTab(int tab, const ItemScreenServices& stores);
  // The sort key and the list's sort options of a tab: every order is numeric
  // (a text order would put loot 10 before loot 2); equipment highest level first.
  struct Order {
    std::string key;
    int options = 0;
  };
  static Order orderOf(int tab);
  // The 1-based frame of the option menu while the tab is in view.
  static int menuFrame(int tab);

  static runtime::amf::Value stackEntry(const QXItemInfo& stack);
  static runtime::amf::Value pieceEntry(const QXEquipmentInfo& piece);
  static runtime::amf::Value lootEntry(const QXLootInfo& loot);
  static Kind kindOf(const runtime::amf::Value& entry);

  // The stores' record of an entry; none when it has gone.
  static std::shared_ptr<QXItemInfo> stackOf(const runtime::amf::Value& entry, const ItemScreenServices& stores);
  static std::shared_ptr<QXEquipmentInfo> pieceOf(const runtime::amf::Value& entry, const ItemScreenServices& stores);
  static std::optional<QXLootInfo> lootOf(const runtime::amf::Value& entry, const ItemScreenServices& stores);
};
