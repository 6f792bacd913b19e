/*
 * Checks the warehouse logic without a screen: which records each tab lists, how a tab is to be
 * sorted, and what each option button decides for the selected entry. The fixture fills small
 * template tables, then loads stacks, loots and equipment through the managers' login handlers and
 * bundles the managers into one set of stores. Entries are built from those stores and handed to
 * the option logic, whose returned action is compared with the expected one. The template tables
 * come first because the tabs sort records by what their rows say.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXSession.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "features/items/screens/WarehouseOptions.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/account/QXUserInfo.h"
#include "tests/battle/RecordFixture.h"
#include "ui/QXTileList.h"

namespace {

using namespace recordtest;
using runtime::amf::Value;
using ActionKind = WarehouseOptions::Action::Kind;

// Uses one number as both the stack's own id and its template id, so a later update built with the
// same arguments addresses the same stack.
Value warehouseStack(std::int32_t type, std::int32_t itemId, std::int32_t num) {
  return Value::object({{"id", itemId}, {"num", num}, {"type", type}, {"itemId", itemId}});
}

// Cards of every sundry kind the tabs split (3001 experience, 3002 warrior
// card of 10001, 3003 gift card, 3004 summon card, 3005 gift card of the top
// quality, 3009 without a row), souls, loots 1 to 12 and two pieces, one of
// them with a soul inlaid.
class Warehouse : public RecordFixture {
 protected:
  Warehouse() {
    QXSession::localUserID() = "7";
    messages("summonCard\t召唤卡\nsellCard\t可招募\nsellEquipTip\t有魂\nopenFunction\t未开启\nnoEnoughPiece\t碎片不足\n");
    fill(registry().itemSundryInfoTemplateLoader,
         "id\tname\ttype\teffect_value\tquality\tsort_id\n3001\t经验卡\t3\t100\t1\t9\n3002\t勇士卡\t5\t10001\t2\t2\n"
         "3003\t礼物卡\t16\t0\t2\t3\n3004\t召唤卡\t14\t1\t3\t1\n3005\t顶级礼物卡\t16\t0\t6\t4\n");
    fill(registry().itemSoulInfoTemplateLoader, "id\tname\ttype\tquality\tvalue\n2001\t攻击之魂\t8\t1\t0.5\n");
    fill(registry().warriorPreferLoader, "preference_id\tquality\tname\tneed_threshold\n11\t1\t苹果\t5\n");
    std::string lootRows = "loot_id\tname\ttype\tquality\n";
    // Twelve loots with types from 0 to 4, taken from the remainder by five, so the loot tab must
    // list them across different types.
    for (int id = 1; id <= 12; ++id) lootRows += std::to_string(id) + "\tL\t" + std::to_string(id % 5) + "\t1\n";
    fill(registry().lootLoader, lootRows);
    fill(registry().equipmentInfoLoader,
         "equipment_id\tname\ttype\tquality\tneed_level\n1001\t木剑\t1\t1\t1\n2002\t铁盔\t2\t2\t10\n");
    QXForceValuationSystem::install(warriors, account);
    // The last stack repeats 3003 with a count of 0. It neither adds a second entry nor removes
    // the first three cards, as the gift tab shows.
    items.onRecvItemInfo(Value::object(
        {{"items",
          Value::array({warehouseStack(104, 3001, 2), warehouseStack(104, 3002, 1), warehouseStack(104, 3003, 3),
                        warehouseStack(104, 3004, 1), warehouseStack(104, 3005, 9), warehouseStack(104, 3009, 1),
                        warehouseStack(2, 2001, 4), warehouseStack(1, 11, 3), warehouseStack(104, 3003, 0)})}}));
    Value lootList = Value::array();
    for (int id = 1; id <= 12; ++id) lootList.push(Value::object({{"lootId", id}}));
    this->loots.onRecLoginLootInfo(Value::object({{"loots", lootList}}));
    Value souled = Value::byteArray({0, 0, 7, 209});
    // Pieces 1 and 3 share a template but differ in state: piece 1 carries souls, which blocks its
    // sale, and piece 3 is worn by a warrior, which keeps it off the equipment tab.
    equipments.onLoginRecvEquimentInfo(Value::object(
        {{"equipments",
          Value::array({Value::object({{"userEquipmentId", 1}, {"equipmentId", 1001}, {"souls", souled}}),
                        Value::object({{"userEquipmentId", 2}, {"equipmentId", 2002}}),
                        Value::object({{"userEquipmentId", 3}, {"equipmentId", 1001}, {"equipWarriorId", 501}})})}}));
    // Holds pointers to the fixture's managers, so a change made through a manager is visible to
    // the next call that takes these stores.
    stores = {&items, &equipments, &this->loots, &warriors};
  }

  // Turns a tab into short labels in listing order: e plus the user's equipment id, l plus the
  // loot id, and the bare template id for any other entry. The prefixes keep numbers from
  // different stores apart.
  std::vector<std::string> tab(int index) {
    std::vector<std::string> out;
    for (const Value& entry : WarehouseEntries::listTab(index, stores)) {
      switch (WarehouseEntries::kindOf(entry)) {
        case WarehouseEntries::Kind::Equipment: out.push_back("e" + entry["userEquipmentId"].toText()); break;
        case WarehouseEntries::Kind::Loot: out.push_back("l" + entry["lootId"].toText()); break;
        default: out.push_back(entry["templateID"].toText());
      }
    }
    return out;
  }

  // Dereferences the lookup directly, so the stack has to exist; a test must not ask for one it
  // has emptied.
  Value entryOf(std::int32_t type, std::int32_t templateId) {
    return WarehouseEntries::stackEntry(*items.getItemInfoByTemplateId(type, templateId));
  }

  QXItemInfoManager items;
  QXEquipmentInfoManager equipments;
  QXLootInfoManager loots;
  QXWarriorInfoManager warriors;
  QXUserInfo account;
  ItemScreenServices stores;
};

TEST_F(Warehouse, EachTabListsItsRecordsInStoreOrderWithItsSortKey) {
  // 3001 comes first although its sort_id is 9 and that of 3004 is 1. The listing keeps the order
  // of the store, and sorting is left to the key and options from orderOf.
  EXPECT_EQ(tab(WarehouseEntries::MAGIC_CARD), (std::vector<std::string>{"3001", "3004"}))
      << "no gift, warrior or rowless card, no empty stack";
  EXPECT_EQ(tab(WarehouseEntries::GIFT), (std::vector<std::string>{"3003", "3005"}));
  EXPECT_EQ(tab(WarehouseEntries::WARRIOR_CARD), (std::vector<std::string>{"3002"}));
  EXPECT_EQ(tab(WarehouseEntries::SOUL), (std::vector<std::string>{"2001"}));
  EXPECT_EQ(tab(WarehouseEntries::EQUIP), (std::vector<std::string>{"e1", "e2"})) << "the worn piece is not listed";
  EXPECT_EQ(tab(WarehouseEntries::LOOT).size(), 12u);
  // One row per tab: the entry field to sort by, the tile list's option flags and the menu frame.
  // Frame 5 serves both tab 0 and tab 4, so a frame does not identify a tab.
  struct Order {
    int tab;
    std::string key;
    int options;
    int frame;
  };
  // The keys of tabs 2 and 3 differ in their last letter alone: loot entries carry templateId and
  // stack entries templateID. Making them alike would leave one tab sorting by a field its entries
  // lack.
  for (const Order& o : std::vector<Order>{{0, "sortType", QXTileList::NUMERIC, 5},
                                           {1, "equipPutLvl", QXTileList::NUMERIC | QXTileList::DESCENDING, 1},
                                           {2, "templateId", QXTileList::NUMERIC, 2},
                                           {3, "templateID", QXTileList::NUMERIC, 4},
                                           {4, "sortType", QXTileList::NUMERIC, 5},
                                           {5, "sortType", QXTileList::NUMERIC, 7}}) {
    EXPECT_EQ(WarehouseEntries::orderOf(o.tab).key, o.key) << o.tab;
    EXPECT_EQ(WarehouseEntries::orderOf(o.tab).options, o.options) << o.tab << ": every order is numeric";
    EXPECT_EQ(WarehouseEntries::menuFrame(o.tab), o.frame) << o.tab;
  }
  const Value card = entryOf(104, 3004);
  EXPECT_EQ(card["sortType"].toInt(), 1);
  // Piece 2 uses template 2002, whose needed level is 10, and that level becomes the sort key. The
  // descending flag puts such pieces ahead of lower ones.
  EXPECT_EQ(WarehouseEntries::pieceEntry(*equipments.getEquipInfo(2))["equipPutLvl"].toInt(), 10);
  EXPECT_EQ(WarehouseEntries::lootEntry(*loots.getLootById(10))["templateId"].toInt(), 10);
  // A stack gone from the store is gone from its entry too.
  items.updateItemInfoList(Value::array({warehouseStack(104, 3001, 0)}));
  // With 3001 emptied, the entry for 3004 still leads to its own stack, so an entry does not
  // depend on a position in the store.
  EXPECT_EQ(WarehouseEntries::stackOf(entryOf(104, 3004), stores)->templateID, 3004);
  EXPECT_EQ(tab(WarehouseEntries::MAGIC_CARD), (std::vector<std::string>{"3004"}));
}

TEST_F(Warehouse, OptionsCheckTheSelectionBeforeTheyOpenOrSend) {
  // The last field holds the warning text when a warning is expected and the screen id otherwise;
  // it stays empty where nothing should happen.
  struct Case {
    const char* option;
    Value entry;
    ActionKind kind;
    std::string textOrScreen;
  };
  const Value piece1 = WarehouseEntries::pieceEntry(*equipments.getEquipInfo(1));
  const Value piece2 = WarehouseEntries::pieceEntry(*equipments.getEquipInfo(2));
  // Several rows hinge on one value. Gift card 3003 has 3 cards, too few to merge, while 3005 has
  // 9 but is of top quality and gives no action at all. Preference 11 has 3 pieces against a
  // threshold of 5, hence the warning. The soul in piece 1 blocks a sale that piece 2 is allowed.
  // A null entry does nothing for a card, yet some options open their screen without a selection.
  const std::vector<Case> cases = {
      {"btn_useMagicCard", entryOf(104, 3004), ActionKind::Warn, "召唤卡"},
      {"btn_useMagicCard", entryOf(104, 3003), ActionKind::Open, "componentWarriorNew"},
      {"btn_useMagicCard", entryOf(104, 3001), ActionKind::Open, "componentUseItem"},
      {"btn_useMagicCard", entryOf(104, 3002), ActionKind::Open, "componentUseItem"},
      {"btn_useMagicCard", Value::null(), ActionKind::Nothing, ""},
      {"btn_equip_sell", piece1, ActionKind::Warn, "有魂"},
      {"btn_equip_sell", piece2, ActionKind::Open, "componentSellItem"},
      {"btn_soul_sell", entryOf(2, 2001), ActionKind::Open, "componentSellItem"},
      {"btn_mergeCard", entryOf(104, 3003), ActionKind::Warn, std::string(WarehouseOptions::MERGE_SHORT)},
      {"btn_mergeCard", entryOf(104, 3005), ActionKind::Nothing, ""},
      {"btn_giftTo", entryOf(104, 3003), ActionKind::Nothing, ""},
      {"btn_giftTo", entryOf(1, 11), ActionKind::Warn, "碎片不足"},
      {"btn_equip_upgrade", piece2, ActionKind::Warn, "未开启"},
      {"btn_upLvLoot", Value::null(), ActionKind::Open, "componentLoot"},
      {"btn_equipSoul", piece2, ActionKind::Open, "componentWarrior"},
      {"btn_trip", entryOf(104, 3001), ActionKind::Open, "componentInn"},
      {"btn_change", Value::null(), ActionKind::Open, "componentOlympicShop"},
  };
  for (const Case& c : cases) {
    // The last argument lists the opened functions. It is empty here, so the upgrade option warns.
    const auto action = WarehouseOptions::decide(c.option, c.entry, stores, {});
    EXPECT_EQ(action.kind, c.kind) << c.option << " " << c.entry["templateID"].toText();
    EXPECT_EQ(action.kind == ActionKind::Warn ? action.text : action.screenId, c.textOrScreen) << c.option;
  }
  // The same piece with Enhance in the list now opens the loot screen instead of warning.
  const auto upgrade = WarehouseOptions::decide("btn_equip_upgrade", piece2, stores, {"Enhance"});
  EXPECT_EQ(upgrade.screenId, "componentLoot");
  // Value can also be indexed by name, so the typed zero makes clear that the first element is
  // meant.
  EXPECT_EQ(upgrade.data[std::size_t{0}].toInt(), 0);
  // Raises both counts just far enough: 3003 from 3 to 4 cards, and preference 11 from 3 to 5
  // pieces, exactly its threshold.
  items.updateItemInfoList(Value::array({warehouseStack(104, 3003, 4), warehouseStack(1, 11, 5)}));
  const auto merge = WarehouseOptions::decide("btn_mergeCard", entryOf(104, 3003), stores, {});
  // The screen id is spelled this way in the code under test and has to match letter for letter.
  EXPECT_EQ(merge.screenId, "compnentMergeGiftCard");
  EXPECT_EQ(merge.data[std::size_t{0}]["templateID"].toInt(), 3003) << "the stack goes to the popup";
  const auto gift = WarehouseOptions::decide("btn_giftTo", entryOf(1, 11), stores, {});
  // Enough pieces lead to an action of its own kind that carries the preference id, not to a
  // screen.
  EXPECT_EQ(gift.kind, ActionKind::MergeWarriorCard);
  EXPECT_EQ(gift.preferenceId, 11);
}

}  // namespace
