/*
 * Tests the item, loot and equipment stores without any screen: server-shaped values go in through
 * the receive and update methods, and the lists, derived values and function keys that come out
 * are compared. ItemStores fills small tables by hand, so the expected numbers can be worked out
 * from the rows in its constructor, and it records the executed keys. EquipmentStore adds the
 * equipment store with the warriors and account that its valuation needs. A login fill executes
 * none of the recorded keys while later updates do, which is why tests fill first and then check
 * or clear keys. The last tests cover reward card pictures and the interface's view of stack
 * counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ItemConst.h"
#include "features/account/QXUserInfo.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXItemUiSource.h"
#include "features/items/QXLootInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "templates/QXRewardCardInfo.h"
#include "tests/battle/RecordFixture.h"

namespace {

using namespace recordtest;
using runtime::amf::Value;

// The record id is 0 unless given, so different stacks share it and the store has to tell them
// apart by type and template.
Value storeStack(std::int32_t type, std::int32_t itemId, std::int32_t num, std::int32_t id = 0) {
  return Value::object({{"id", id}, {"num", num}, {"type", type}, {"itemId", itemId}});
}

// pos -1 means the loot is not enshrined; 0 is already a real place.
Value loot(std::int32_t lootId, std::int32_t pos = -1, std::int32_t lvl = 0) {
  return Value::object({{"lootId", lootId}, {"lvl", lvl}, {"pos", pos}, {"star", 1}});
}

Value souls(std::vector<std::uint8_t> bytes) { return Value::byteArray(std::move(bytes)); }

// id is the player's own piece, equipmentId its row in the table. A wearer of 0 means nobody wears
// it. The 24 zero bytes stand for holes without souls.
Value piece(std::int32_t id, std::int32_t equipmentId, std::int32_t lvl, std::int32_t wearer = 0) {
  return Value::object({{"userEquipmentId", id},
                        {"equipWarriorId", wearer},
                        {"souls", souls(std::vector<std::uint8_t>(24, 0))},
                        {"equipmentId", equipmentId},
                        {"lvl", lvl}});
}

class ItemStores : public RecordFixture {
 protected:
  ItemStores() {
    // The item list is asked for by user id, and shown() uses the same "7", so the two must stay
    // alike.
    QXSession::localUserID() = "7";
    // 2001 and 2002 share name and type and differ in quality, which makes one the next step of
    // the other. 2012 has the top quality 12. 2101 is of another type but has the same quality as
    // 2001, so sorting has a tie to break.
    fill(registry().itemSoulInfoTemplateLoader,
         "id\tname\ttype\tquality\tvalue\n2001\t攻击之魂\t8\t1\t0.5\n2002\t攻击之魂\t8\t2\t1\n2012\t攻击之魂\t8\t12\t9\n"
         "2101\t速度之魂\t7\t1\t0.3\n");
    fill(registry().itemSundryInfoTemplateLoader, "id\tname\ttype\tquality\tsort_id\n3001\t经验卡\t3\t1\t9\n");
    fill(registry().lootLoader,
         "loot_id\tname\ttype\tquality\topen_lvl\tassets_id\n1\t圣杯\t4\t1\t5\t4001\n2\t魔镜\t0\t2\t6\t4011\n"
         "3\t王冠\t3\t1\t7\t4021\n");
    // 1001 and 2001 are neighbouring tiers of one slot kind: same type, quality 1 and 2, and the
    // first ends at level 9. 6001 ends at level 99 with nothing after it. 1002 is of slot kind 2
    // and serves the sorting and filtering checks.
    fill(registry().equipmentInfoLoader,
         "equipment_id\tname\ttype\tquality\tMax_level\tneed_level\tsell_price\tgrowth_value\tattack_value\tskill_value\t"
         "defense_value\thp_value\tattack_speed\tattack_range\n"
         "1001\t木剑\t1\t1\t9\t1\t100\t5,1,2,3,4,0.5\t20\t2\t3\t40\t5\t10\n"
         "2001\t铁剑\t1\t2\t19\t10\t300\t8,0,0,0,0,0\t80\t0\t0\t0\t0\t0\n"
         "6001\t神剑\t1\t6\t99\t80\t900\t9,0,0,0,0,0\t500\t0\t0\t0\t0\t0\n"
         "1002\t皮帽\t2\t1\t9\t1\t80\t0,0,4,0,0,0\t0\t0\t10\t0\t0\t0\n");
    fill(registry().equipmentMakeLoader,
         "equipment_id\tlv0\tlv1\tlv2\n1001\t0\t1,700\t1,5000\n");
    for (const auto key : {QXGlobaldef::GET_WARRIOR_CARD, QXGlobaldef::WARRIOR_GIFT, QXGlobaldef::USER_GET_LOOT,
                           QXGlobaldef::GET_WARRIOR_EQUIP, QXGlobaldef::REFRESH_WAREHOUSE_DATA,
                           QXGlobaldef::UPDATE_EQUIP_UPGRADE_INFO})
      QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key.data()},
                                                     [this, key](const QXFunctionArgs& args) {
                                                       keys.push_back(std::string(key));
                                                       // Only this key's argument is read. The copy lets a
                                                       // test look at the announced loots after the call
                                                       // has ended.
                                                       if (key == QXGlobaldef::USER_GET_LOOT)
                                                         announced = args.get<std::vector<QXLootInfo>>(0);
                                                     });
  }

  // Writes the list in store order as "2001x2", so a comparison covers place, template and count
  // at once. Stacks of count 0 are listed too.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& s : *items.getUserItemInfos("7"))
      out.push_back(std::to_string(s->templateID) + "x" + std::to_string(s->num));
    return out;
  }

  QXItemInfoManager items;
  QXLootInfoManager loots;
  std::vector<std::string> keys;
  std::vector<QXLootInfo> announced;
};

TEST_F(ItemStores, TheUpdateRuleReplacesInPlaceRemovesAtZeroAndAppendsAfterRemoval) {
  struct Case {
    const char* what;
    std::vector<Value> updates;
    std::vector<std::string> list;
    // How many times the two keys come as a pair: once for each update stored with a positive
    // count. Removals and skipped entries execute neither.
    std::size_t keyPairs;
  };
  const std::vector<Case> cases = {
      {"a changed count keeps its place", {storeStack(2, 2101, 5)}, {"2001x2", "2101x5", "3001x0", "3001x1"}, 1},
      {"count 0 removes, a later count appends", {storeStack(2, 2001, 0), storeStack(2, 2001, 4)},
       {"2101x1", "3001x0", "3001x1", "2001x4"}, 1},
      {"a negative count removes", {storeStack(2, 2001, -1)}, {"2101x1", "3001x0", "3001x1"}, 0},
      {"a count of 0 for a template not held changes nothing", {storeStack(2, 2002, 0)},
       {"2001x2", "2101x1", "3001x0", "3001x1"}, 0},
      {"the stack of count 0 is never matched", {storeStack(104, 3001, 3)}, {"2001x2", "2101x1", "3001x0", "3001x3"}, 1},
      {"null entries are skipped", {Value::null(), storeStack(2, 2101, 2)}, {"2001x2", "2101x2", "3001x0", "3001x1"}, 1},
  };
  for (const Case& c : cases) {
    // Each case starts from the same four stacks, because this fill replaces the whole list and
    // not just the stacks it names.
    items.onRecvItemInfo(Value::object(
        {{"items", Value::array({storeStack(2, 2001, 2), storeStack(2, 2101, 1), storeStack(104, 3001, 0), storeStack(104, 3001, 1)})}}));
    // Anything recorded for the case before would spoil the count of pairs.
    keys.clear();
    const auto before = items.getItemInfoByTemplateId(2, 2101);
    Value list = Value::array();
    for (const Value& u : c.updates) list.push(u);
    items.updateItemInfoList(list);
    EXPECT_EQ(shown(), c.list) << c.what;
    // Stops the test on a wrong count, since the loop below reads the keys in twos and would run
    // past the end of an odd list.
    ASSERT_EQ(keys.size(), 2 * c.keyPairs) << c.what;
    for (std::size_t i = 0; i < keys.size(); i += 2) {
      EXPECT_EQ(keys[i], QXGlobaldef::GET_WARRIOR_CARD) << c.what;
      EXPECT_EQ(keys[i + 1], QXGlobaldef::WARRIOR_GIFT) << c.what;
    }
    if (&c == &cases.front()) {
      // Even a plain change of count puts in a new object, so a pointer fetched earlier keeps the
      // old count and has to be looked up again.
      EXPECT_NE(items.getItemInfoByTemplateId(2, 2101), before) << "a new record";
    }
  }
}

TEST_F(ItemStores, QueriesSkipEmptyStacksAndOrderSouls) {
  items.onRecvItemInfo(
      Value::object({{"items", Value::array({storeStack(2, 2001, 3), storeStack(2, 2101, 1), storeStack(2, 2002, 0),
                                             storeStack(2, 2012, 1), storeStack(104, 3001, 2)})}}));
  EXPECT_TRUE(keys.empty()) << "the login fill executes no key";
  const auto souls = items.getSoulList();
  ASSERT_TRUE(souls);
  std::vector<std::int32_t> order;
  for (const auto& s : *souls) order.push_back(s->templateID);
  EXPECT_EQ(order, (std::vector<std::int32_t>{2012, 2101, 2001})) << "quality down, then template id down";
  // Only 2001 with its three souls qualifies; 2012 and 2101 have one each, and 2002 is empty.
  EXPECT_EQ(items.getCanMergeSoulList().size(), 1u);
  EXPECT_EQ(items.getItemInfosByType(2).size(), 3u);
  // Asking for no types gives a null result and not an empty list, so callers have to test it
  // before use.
  EXPECT_FALSE(items.getItemInfoListByTypeList({}));
  EXPECT_EQ(items.getItemInfoByTemplateId(104, 3001)->sortType(), 9);
  // Five parts asked of a stack of 3 give three: there are never more parts than items here.
  EXPECT_EQ(items.getItemInfoByTemplateId(2, 2001)->splitItemInfo(5).size(), 3u);
  EXPECT_EQ(items.getItemInfoByTemplateId(2, 2001)->getNextQualitySoulTemplate()->id, 2002);
  EXPECT_EQ(items.getItemInfoByTemplateId(2, 2012)->getNextQualitySoulTemplate(), nullptr) << "quality 12 is the top";
  EXPECT_EQ(items.getItemInfoByTemplateId(104, 3001)->getNextQualitySoulTemplate(), nullptr) << "no soul";
}

TEST_F(ItemStores, LootsAreSortedReplacedAppendedAndAnnouncedPastANullEntry) {
  // Sent as 2, 1 and kept as 1, 2. Quality is compared before type; by type alone the loot of type
  // 0 would come first.
  loots.onRecLoginLootInfo(Value::object({{"loots", Value::array({loot(2), loot(1, 0)})}}));
  std::vector<std::int32_t> ids;
  for (const auto& l : loots.userLoots()) ids.push_back(l.lootId);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2})) << "quality 1 type 4 before quality 2 type 0";
  // One held loot, one null and one new loot. The batch is announced with a single key after
  // storing, and the null neither ends the loop nor counts among the announced.
  loots.addLoots(Value::array({loot(2, 3, 9), Value::null(), loot(3)}));
  ASSERT_EQ(keys, (std::vector<std::string>{std::string(QXGlobaldef::USER_GET_LOOT)}));
  ASSERT_EQ(announced.size(), 2u) << "the loot after the null entry is stored and announced too";
  EXPECT_EQ(announced[0].lootId, 2);
  EXPECT_EQ(loots.getLootById(2)->lvl, 9) << "replaced in place";
  EXPECT_EQ(loots.userLoots().size(), 3u);
  // Loot 1 at place 0 and loot 2, which the update moved to place 3. Loot 3 keeps -1 and is left
  // out.
  EXPECT_EQ(loots.getDecoratedLoots().size(), 2u) << "pos 0 is enshrined";
  loots.setFriendLoots({QXLootInfo{2, 1}});
  // The friend's loots are a list of their own and do not mix with the player's two.
  EXPECT_EQ(loots.getDecoratedLoots(QXGlobaldef::FRIEND).size(), 1u);
  keys.clear();
  loots.addLoots(Value::array({Value::null()}));
  EXPECT_TRUE(keys.empty()) << "nothing stored, nothing announced";
}

TEST_F(ItemStores, LootStrengthsComeFromTheFormulaOfTheRowsTypeCutTowardZero) {
  // The trailing 3 is the type of the crown's row and picks the formula. -2.5 shows the direction
  // of the cut: toward zero gives -2, where rounding down would give -3.
  results["loot_attack_strength_value3"] = 12.9;
  results["loot_speed_strength3"] = -2.5;
  const QXLootInfo crown = QXLootInfoManager::parseLootInfo(loot(3, 0, 4));
  EXPECT_EQ(crown.attackStrength(), 12);
  EXPECT_EQ(crown.speedStrength(), -2);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().name, "loot_attack_strength_value3");
  // The opening level and quality come from the table row, level and star from the loot itself, so
  // a formula sees both sources together.
  EXPECT_EQ(calls.front().args, (Args{{"open_lvl", 7}, {"loot_lvl", 4}, {"loot_star", 1}, {"loot_quality", 1}}));
  calls.clear();
  // Without a table row there is no type to choose a formula by, so the strength is 0 and nothing
  // is evaluated.
  EXPECT_EQ(QXLootInfo{99}.attackStrength(), 0) << "no row";
  EXPECT_TRUE(calls.empty());
}

class EquipmentStore : public ItemStores {
 protected:
  // The valuation is installed in the body, when warriors and account, which it is given, have
  // been constructed.
  EquipmentStore() { QXForceValuationSystem::install(warriors, account); }
  QXEquipmentInfoManager equipments;
  QXWarriorInfoManager warriors;
  QXUserInfo account;
};

TEST_F(EquipmentStore, StatsNextLevelAndSellValue) {
  auto wood = QXEquipmentInfo::create(piece(1, 1001, 3));
  // Base 20 plus 3 levels at 5 each gives 35; level 4 gives 40.
  EXPECT_DOUBLE_EQ(wood->attack, 35);
  ASSERT_TRUE(wood->nextLevel);
  EXPECT_DOUBLE_EQ(wood->nextLevel->attack, 40);
  auto top = QXEquipmentInfo::create(piece(2, 1001, 9));
  ASSERT_TRUE(top->nextLevel);
  // Level 9 is the last of 1001, so the next step is 2001 with its plain 80, without growth for
  // the levels behind it.
  EXPECT_DOUBLE_EQ(top->nextLevel->attack, 80) << "at Max_level: the next tier's base values";
  EXPECT_FALSE(QXEquipmentInfo::create(piece(3, 6001, 99))->nextLevel) << "level 99 has no next level";
  auto fresh = QXEquipmentInfo::create(piece(4, 1001, 0));
  // The costs are summed over the levels up to the next one, 0 and 700, then the sell price of 100
  // is added: 800 in all.
  EXPECT_EQ(fresh->totalCost, 700 + 0 + 100) << "quality 1 at level 0: lv1 + lv0 silver and the sell price";
  EXPECT_TRUE(fresh->soulList.empty()) << "24 zero bytes";
  EXPECT_DOUBLE_EQ(fresh->soulAttackAdd, 0);
  Value inlaid = piece(5, 1001, 0);
  // A hole takes four bytes with the high byte first: 7 x 256 + 209 = 2001 and 8 x 256 + 53 =
  // 2101. The zero group between them is an empty hole and adds no entry.
  inlaid.set("souls", souls({0, 0, 7, 209, 0, 0, 0, 0, 0, 0, 0x08, 0x35}));
  const auto withSouls = QXEquipmentInfo::create(inlaid);
  ASSERT_EQ(withSouls->soulList.size(), 2u) << "2001 and 2101 in their holes";
  EXPECT_DOUBLE_EQ(withSouls->soulAttackAdd, 0.5);
  EXPECT_DOUBLE_EQ(withSouls->soulSpeedAdd, 0.3);
}

TEST_F(EquipmentStore, LoginPushAndListsKeepOnePieceAnId) {
  equipments.onLoginRecvEquimentInfo(
      Value::object({{"equipments", Value::array({piece(1, 1002, 2), piece(2, 1001, 5), piece(3, 1001, 1, 501)})}}));
  EXPECT_TRUE(keys.empty());
  // Piece 3 is worn by 501 and so is not offered. Piece 2 comes before piece 1 because the order
  // goes by slot kind, not by id.
  const auto free = equipments.getCanEquipList();
  ASSERT_EQ(free.size(), 2u);
  EXPECT_EQ(free[0]->userEquipmentId, 2) << "slot kind 1 before 2";
  const auto swords = equipments.getEquipListByPos(1);
  ASSERT_EQ(swords.size(), 2u);
  // Being worn outweighs the level: piece 3 is at level 1 and still stands before piece 2 at level
  // 5.
  EXPECT_EQ(swords[0]->userEquipmentId, 3) << "the worn one first";
  // Pushes arrive under the protocol number written as text. The test only executes that key, so
  // the store has to have registered its handler itself.
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::EQUIPMENT_UPDATE),
                                                Value::object({{"updateEquipments", Value::array({piece(4, 2001, 10), piece(2, 1001, 6)})}}));
  EXPECT_EQ(equipments.equipments().size(), 4u) << "a pushed piece already held replaces it";
  EXPECT_EQ(equipments.getEquipInfo(2)->lvl, 6);
  // One key for each pushed piece, whether it is new or replaces one already held.
  EXPECT_EQ(keys, (std::vector<std::string>(2, std::string(QXGlobaldef::GET_WARRIOR_EQUIP))));
  // Removal hands the piece back, so a caller can still read it; a second removal of the same id
  // gives null.
  EXPECT_EQ(equipments.removeEquipInfo(4)->equipmentId, 2001);
  EXPECT_EQ(equipments.removeEquipInfo(4), nullptr);
}

TEST_F(EquipmentStore, AFailedStrengtheningStillRefreshesThePieceAndTheCurrencies) {
  messages("upgradeFail\t强化失败\n");
  // The first record is null, and this path must get by without it.
  equipments.setRecords(nullptr, &account, &items);
  equipments.onLoginRecvEquimentInfo(Value::object({{"equipments", Value::array({piece(1, 1001, 2)})}}));
  // The currencies in the reply are new totals and the piece comes back at its old level 2. A
  // failed try still costs, so the refresh must not hang on isSuccess.
  equipments.onUpgrade(Value::object({{"silver", 400}, {"gold", 30}, {"equipmentFragment", 6},
                                      {"updateEquipment", piece(1, 1001, 2)}, {"isSuccess", false}}));
  EXPECT_EQ(account.silver(), 400);
  EXPECT_EQ(account.gold(), 30);
  EXPECT_EQ(account.equipmentFragment, 6);
  // The upgrade screen is told before the warehouse, and nothing besides these two of the recorded
  // keys is executed.
  EXPECT_EQ(keys, (std::vector<std::string>{std::string(QXGlobaldef::UPDATE_EQUIP_UPGRADE_INFO),
                                            std::string(QXGlobaldef::REFRESH_WAREHOUSE_DATA)}));
}

TEST_F(ItemStores, RewardCardsNameTheirPicturesByKind) {
  fill(registry().directoryVersionLoader,
       "id\turl\tversion\ndefaultImages\tui_assets/default/\t1\nitemImages\tui_assets/item/\t1\n"
       "decorationImages\tui_assets/decoration/\t1\n");
  fill(registry().warriorPreferLoader, "preference_id\tquality\tname\tassets_id\n11\t1\t苹果\t5011\n");
  struct Case {
    std::int32_t ct, value;
    std::optional<std::string> asset, url;
  };
  // The picture's address does not depend on the asset id: flowers have an address without one.
  // Loots and preferences use value as a row id and take the picture from that row, so 1 leads to
  // 4001, while 77 has no row and gives neither.
  const std::vector<Case> cases = {
      {QXRewardCardInfo::SILVER, 100, "silver", "ui_assets/default/silver.gif?ver=1"},
      {QXRewardCardInfo::FLOWER, 3, std::nullopt, "ui_assets/default/flower.gif?ver=1"},
      {QXRewardCardInfo::MANOR_EXP, 30, std::nullopt, std::nullopt},
      {QXRewardCardInfo::INN, 1, std::nullopt, std::nullopt},
      {QXRewardCardInfo::LOOT, 1, "4001", "ui_assets/decoration/4001.gif?ver=1"},
      {QXRewardCardInfo::LOOT, 77, std::nullopt, std::nullopt},
      {QXRewardCardInfo::PREFERENCE, 11, "5011", "ui_assets/item/5011.gif?ver=1"},
  };
  for (const Case& c : cases) {
    QXRewardCardInfo card;
    card.ct = c.ct;
    card.value = c.value;
    EXPECT_EQ(card.getAssetId(), c.asset) << c.ct << " " << c.value;
    const auto url = card.getAssetUrl();
    EXPECT_EQ(url.has_value(), c.url.has_value()) << c.ct;
    if (url && c.url) {
      // Looks for the path as a part of the address, so whatever stands in front of it does not
      // matter.
      EXPECT_NE(url->find(*c.url), std::string::npos) << *url;
    }
  }
  QXRewardCardInfo preference;
  // The kind is checked before value is used, because ids of different tables overlap: 1 is also
  // the loot row of the grail.
  preference.ct = QXRewardCardInfo::PREFERENCE;
  preference.value = 1;
  EXPECT_EQ(preference.getLoot(), nullptr) << "a loot row of that id exists, but the card is no loot";
}

}  // namespace

namespace {

// The tips' view of the warehouse: the first non-empty stack of the type and
// template, in list order; another type's stack of the same template never counts.
TEST_F(ItemStores, TheInterfaceCountsTheFirstStackOfATypeAndTemplate) {
  QXLootInfoProxy proxy;
  QXVowPoolAwardInfoManager vowPool;
  const QXItemUiSource source(loots, proxy, vowPool, items);
  struct Case {
    const char* what;
    std::vector<Value> stacks;
    std::int32_t count;  // of preference 11
  };
  const std::vector<Case> cases = {
      {"no stack", {}, 0},
      {"only another template", {storeStack(1, 12, 4)}, 0},
      {"the same template of another type", {storeStack(104, 11, 6)}, 0},
      {"two stacks: the first's count", {storeStack(104, 11, 6), storeStack(1, 11, 3), storeStack(1, 11, 5)}, 3},
      {"an empty stack is skipped", {storeStack(1, 11, 0), storeStack(1, 11, 2)}, 2},
  };
  for (const Case& c : cases) {
    Value list = Value::array();
    for (const Value& s : c.stacks) list.push(s);
    // The fill replaces the list, so no case sees the stacks of the one before; the case without
    // stacks relies on nothing here but an empty list.
    items.onRecvItemInfo(Value::object({{"items", list}}));
    // Type 1 is the preference type. With 6 of type 104, then 3 and 5 of type 1, the answer is 3:
    // neither the first stack in the list nor the sum of 8.
    EXPECT_EQ(source.firstStackNum(ItemConst::ITEM_TYPE_PREFERENCE, 11), c.count) << c.what;
  }
}

}  // namespace
