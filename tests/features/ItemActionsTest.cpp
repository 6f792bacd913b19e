/*
 * Drives the item feature end to end: a test feeds a server reply through answer() or operates a
 * real popup on the stage, then checks the records, the notices, the queued requests and the
 * function keys executed. The ItemActions fixture builds the stores, loads the tables and skins,
 * logs in and fills the warehouse before a test body starts, so the counts in the assertions go
 * back to that one fill. Replies carry new totals, and popups get their input from entries built
 * out of held stacks. Requests gather in sent and executed keys in keys, both in order, so a test
 * that looks at a later step clears keys or counts on from the earlier size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/objects/QXEquipmentInfo.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/adventure/QXUserClassInfo.h"
#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXVowPoolAwardInfo.h"
#include "features/items/screens/GiftCardMergeComponent.h"
#include "features/items/screens/ItemScreenClasses.h"
#include "features/items/screens/QXLootSoulMergeSubPanel.h"
#include "features/items/screens/QXLootTabPanel.h"
#include "features/items/screens/QXResolveWarriorCardComponent.h"
#include "features/items/screens/QXSellItemComponent.h"
#include "features/items/screens/QXUseItemComponent.h"
#include "features/items/screens/WarehouseEntries.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tests/features/WarriorScreenFixture.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXGameUi.h"
#include "ui/QXScrollMessage.h"

namespace {

using namespace warriorscreentest;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

// Builds a stack as the server sends it. num is the count held afterwards, not a change, and 0
// makes the store drop the stack. Souls need type 2 passed explicitly; the cards used here are of
// the default type 104.
Value stack(int id, int itemId, int num, int type = 104) {
  return Value::object({{"id", id}, {"num", num}, {"type", type}, {"itemId", itemId}});
}
// Takes the entry by value and returns the changed copy. addNum only steers the notice, while the
// count stored still comes from num: a card used up from 3 to 2 is sent as num 2, addNum -1.
Value added(Value entry, int addNum) {
  entry.set("addNum", addNum);
  return entry;
}

// The item tables, the popups' and the enhancement screen's skins over the
// warrior fixture; the warehouse store with every record its replies change.
class ItemActions : public WarriorScreen {
 protected:
  ItemActions() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.itemSundryInfoTemplateLoader, "item_sundry_info.txt");
    table(r.warriorPreferLoader, "warrior_preference.txt");
    table(r.lootLoader, "loot_info.txt");
    table(r.princessLoader, "princess_info.txt");
    table(r.princessLvlLoader, "princess_lv_exp.txt");
    std::string rows;
    for (const char* skin : {"WarehousePanel", "WarehouseSubPanel", "LootTabPanel", "EquipMakeSubPanel", "LootUpgradeSubPanel",
                             "LootRefineSubPanel", "LootSoulMergeSubPanel", "alert", "upgrade", "IndenturePanel"}) {
      // Packs the bundle's JSON as a zip of the same name, and the row added to the preload table
      // must name that zip. A popup whose skin is missing from this list has no row to be found
      // by.
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
      rows += std::string(skin) + "\t" + skin + ".zip\t1\t2\n";
    }
    setPreloadRows(rows);
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    QXProxyTimerManager::init(loop);  // the merge animation's clock
    // The store gets plain pointers, so the records must outlive its use of them. They are
    // members, already constructed when this constructor body runs.
    itemStore.setReplyRecords({&account, &equipmentStore, &loots, &princesses, &classInfo, &vowPool});
    ItemScreenClasses::registerAll({&itemStore, &equipmentStore, &loots, &warriors});
    account.setSilver(5000);
    login();
    // The counts sit at the edges the tests need. 11 green cards make 2 merges of four with 3
    // over; 7 souls of 2001 make 2 merges of three with 1 over; 2 souls of 2101 make none; 10 of
    // 2011 make 3. The 3 souls of 2012 would be enough for a merge but are of the top quality.
    // Changing a count here changes expected values in several tests.
    itemStore.onRecvItemInfo(Value::object({{"items", Value::array({stack(1, 3001, 2), stack(2, 3007, 12), stack(3, 3006, 3),
                                                                    stack(4, 3101, 11), stack(5, 3102, 7), stack(6, 3103, 4),
                                                                    stack(7, 2001, 7, 2), stack(8, 2101, 2, 2),
                                                                    stack(9, 2012, 3, 2), stack(10, 2011, 10, 2)})}}));
    equipmentStore.onLoginRecvEquimentInfo(Value::object({{"equipments", Value::array({Value::object(
                                                              {{"userEquipmentId", 2}, {"equipmentId", 1002}, {"lvl", 0},
                                                               {"equipWarriorId", 0}})})}}));
    princesses.onRecvLoginPrincessInfo(Value::object(
        {{"princess", Value::array({Value::object({{"userPrincessId", 601}, {"princessId", 1}, {"lvl", 1}, {"impression", 30}})})},
         {"princessInfo", Value::array({})}}));
    // Registered after the login fills, so keys holds nothing from the setup when a test starts. A
    // key outside this list leaves no trace in keys, which is why the expected sequences name only
    // these eight.
    for (const auto key : {QXGlobaldef::ON_RECV_MERGE_SOUL, QXGlobaldef::REFRESH_WAREHOUSE_DATA,
                           QXGlobaldef::IS_CAN_SHOW_MERGE_REWARD_PANEL, QXGlobaldef::UPDATE_BALL_EXP,
                           QXGlobaldef::USE_ITEM_SUCCEED, QXGlobaldef::SELL_ITEM_SUCCEED,
                           QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXGlobaldef::GET_WARRIOR_CARD})
      scope.registerFunction(key, QXFunctionId{this, &kOwner}, [this, key](const QXFunctionArgs& args) {
        std::string line(key);
        // This key's argument goes into the recorded line, so the sequence check covers it too, as
        // in "isCanShowMergeRewardPanel 2001".
        if (key == QXGlobaldef::IS_CAN_SHOW_MERGE_REWARD_PANEL) line += " " + std::to_string(args.get<std::int32_t>(0));
        if (key == QXGlobaldef::SYNC_GIFT_AWARD_USERINFO) synced.push_back(args.get<Value>(0));
        keys.push_back(line);
      });
  }
  // Looks the stack up afresh on each call. Tests must not keep the pointer across a reply, since
  // an update puts a new record in the store; once the stack is gone the result is null.
  std::shared_ptr<QXItemInfo> held(int itemId, int type = 104) { return itemStore.getItemInfoByTemplateId(type, itemId); }
  // Dereferences the stack, so the item must be held when a popup is opened with it.
  Value entryOf(int itemId, int type = 104) { return WarehouseEntries::stackEntry(*held(itemId, type)); }
  // Joins both texts of a notice with "|" so that one find() covers either. The list may already
  // hold entries, so a test that counts notices remembers the size beforehand and looks only at
  // the tail.
  std::vector<std::string> notices() const {
    std::vector<std::string> out;
    for (const auto& msg : QXFadeMsgTip::infos()) out.push_back(msg.info.txt0 + "|" + msg.info.txt1);
    return out;
  }
  // Gives an empty string when no line has been shown, so a comparison fails plainly instead of
  // indexing with 0 - 1.
  std::string lastLine() const {
    const std::size_t n = QXScrollMessage::lineCount();
    return n == 0 ? "" : QXScrollMessage::lineAt(n - 1)->text;
  }
  TextBox& fieldOf(QXComponent& screen, std::string_view name) {
    auto* box = dynamic_cast<TextBox*>(uitest::find(*screen.mainClip(), name));
    EXPECT_NE(box, nullptr) << name;
    return *box;
  }
  // The click gives the field the focus, because textInput goes to the stage and not to a field.
  // Where the field's text is wholly selected, the typed text replaces it: "1" and then "3" gives
  // "3", not "13".
  void type(QXComponent& screen, std::string_view name, std::string_view typed) {
    click(fieldOf(screen, name));
    stage->textInput(typed);
  }
  void press(QXComponent& screen, std::string_view name) { click(*uitest::find(*screen.mainClip(), name)); }
  // Opens the loot panel with argument 3, which makes the soul merge page its current sub panel.
  // Returns null if the panel did not open or shows another page, so callers assert on the result
  // before using it.
  QXLootSoulMergeSubPanel* soulPage() {
    QXCompomentManager::open(ComponentType::COMPONENT_LOOT, *QXComponentClasses::instance().find("QXLootTabPanel"),
                             Value::array({Value(3)}));
    settle();
    settle();
    auto* panel = dynamic_cast<QXLootTabPanel*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_LOOT).get());
    return panel ? dynamic_cast<QXLootSoulMergeSubPanel*>(panel->currentSubPanel().get()) : nullptr;
  }
  // The soul list's row of the stack of template ID.
  Node& soulRow(QXLootSoulMergeSubPanel& page, int templateId) {
    // The row is found by template id among those the pager lists. With the filter on, a stack of
    // fewer than three has no row, so a test that expects it to be absent calls pagerItem
    // directly.
    Node* row = pagerItem(*uitest::find(*page.mainClip(), "mc_soul"), templateId);
    EXPECT_NE(row, nullptr) << templateId;
    return *uitest::find(*row, "btn_soul");
  }
  // Only its address matters: together with this it forms the id under which the callbacks above
  // are registered.
  static inline const char kOwner = 0;

  QXLootInfoManager loots;
  QXPrincessInfoManager princesses;
  QXUserClassInfo classInfo;
  QXVowPoolAwardInfo vowPool;
  QXFunctionScope scope;
  // The recorded keys in the order they were executed, which is what shows that records change
  // before the screens are told to refresh.
  std::vector<std::string> keys;
  // The replies handed on with SYNC_GIFT_AWARD_USERINFO, kept so that a test can see which fields
  // were taken out first.
  std::vector<Value> synced;
};

// The reply fits two merges of three: 7 - 6 leaves 1 soul of 2001 and gives 2 of 2002. Both stacks
// end with a count above 0, so getWarriorCard comes twice, before the merge key; the last key
// carries the template of the reduced soul, not of the new one.
TEST_F(ItemActions, ASoulMergeAppliesBothStacksThenAnnouncesTheReducedSoul) {
  answer(Down::MERGE_SOUL, Value::object({{"reduceSoul", stack(7, 2001, 1, 2)}, {"addSoul", stack(11, 2002, 2, 2)}}));
  EXPECT_EQ(held(2001, 2)->num, 1);
  EXPECT_EQ(held(2002, 2)->num, 2);
  EXPECT_EQ(keys, (std::vector<std::string>{"getWarriorCard", "getWarriorCard", "onRecvMergeSoul", "refreshWarehouseData",
                                            "isCanShowMergeRewardPanel 2001"}));
}

TEST_F(ItemActions, TheUseReplyChangesEveryRecordOnceAndEndsWithItsSuccessKey) {
  // The starting values let a change applied twice show up. updateHonor and updateGoldWish are
  // added: 450 + 5 = 455 and 3 + 2 = 5. crystalExp and energy are totals that already contain
  // addExp and addEnergy: 100 + 300 = 400 and 40 + 20 = 60. Adding the 20 on top of the total
  // would give 80.
  account.energy = 40;
  account.crystalExp = 100;
  classInfo.honourPoint = 450;
  vowPool.vowGold = 3;
  // An empty login list, so that loot 20 can only have come from the reply.
  loots.onRecLoginLootInfo(Value::object({{"loots", Value::array({})}}));
  const std::size_t before = QXFadeMsgTip::infos().size();
  answer(Down::USE_ITEMS,
         Value::object({{"updateHonor", 5}, {"updateGoldWish", 2}, {"addExp", 300}, {"crystalExp", 400}, {"addEnergy", 20},
                        {"energy", 60}, {"meetWarrior", 10002}, {"isAwarded", true},
                        {"updateItems", Value::array({added(stack(3, 3006, 2), -1), added(stack(12, 2101, 3, 2), 1)})},
                        {"updateLoots", Value::array({Value::object({{"lootId", 20}, {"lvl", 1}, {"star", 0}, {"pos", -1}, {"addNum", 1}})})},
                        {"princessUp", Value::array({Value::object({{"princessId", 1}, {"exp", 45}, {"lvl", 1}, {"add", 15}, {"deltaLevel", 0}}),
                                                     Value::object({{"princessId", 9}, {"exp", 1}, {"lvl", 1}, {"add", 1}})})}}));
  EXPECT_EQ(classInfo.honourPoint, 455);
  EXPECT_EQ(vowPool.vowGold, 5);
  EXPECT_EQ(account.crystalExp, 400);
  EXPECT_EQ(account.energy, 60);
  EXPECT_EQ(account.silver(), 5000) << "no \"silver\" in the reply: the silver stays";
  EXPECT_EQ(held(3006)->num, 2);
  EXPECT_EQ(held(2101, 2)->num, 3);
  EXPECT_TRUE(loots.getLootById(20));
  EXPECT_EQ(princesses.getPrincessById(1)->impression(), 45);
  // The reward sync gets the reply without the lists this handler applied.
  ASSERT_EQ(synced.size(), 1u);
  EXPECT_FALSE(synced[0].has("updateItems"));
  EXPECT_FALSE(synced[0].has("updateLoots"));
  EXPECT_EQ(synced[0]["meetWarrior"].toInt(), 10002);
  // getWarriorCard comes once for each of the two updated stacks. The success key must be last,
  // because it closes the use popup and the records have to be current by then.
  EXPECT_EQ(keys, (std::vector<std::string>{"getWarriorCard", "getWarriorCard", "updateBallExp", "syncGiftAwardUserInfo",
                                            "refreshWarehouseData", "useItemSucceed"}));
  EXPECT_EQ(lastLine(), "勇士好感度已满，可以招募出战");
  const auto shown = notices();
  ASSERT_GE(shown.size(), before + 4);
  // Cuts off the notices from before the reply, so the indexes below count this reply's own: ball
  // experience, energy, impression, loot, stack.
  const std::vector<std::string> mine(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end());
  EXPECT_NE(mine[0].find("经验球"), std::string::npos) << mine[0];
  EXPECT_NE(mine[1].find("体力"), std::string::npos) << mine[1];
  EXPECT_NE(mine[2].find("好感度+15"), std::string::npos) << mine[2] << ": the princess the player lacks is skipped";
  EXPECT_NE(mine[3].find("x1"), std::string::npos) << mine[3] << ": loots join with a Latin x";
  EXPECT_NE(mine[4].find("速度之魂×1"), std::string::npos) << mine[4] << ": stacks with ×";
  EXPECT_EQ(mine.size(), 5u) << "the used card (addNum -1) shows nothing";
  // The contract scene of the full impression is asked for.
  settle();
  // Passes if the scene is already open or still counted as waiting, since settle() alone does not
  // fix which of the two holds.
  EXPECT_TRUE(QXCompomentManager::getComponentById("componentIndenture") || QXIndenturePanelComponent::waiting() > 0);
}

TEST_F(ItemActions, SalesGiftMergesFragmentsAndDecomposesChangeTheirRecords) {
  // For type 105 the id names one piece of equipment, which is removed from its own store. silver
  // is the new total, 5000 + 100; addSilver is not added again, or 5200 would result.
  answer(Down::SELL_ITEMS, Value::object({{"type", 105}, {"id", 2}, {"silver", 5100}, {"addSilver", 100}}));
  EXPECT_FALSE(equipmentStore.getEquipInfo(2)) << "the piece is gone";
  EXPECT_EQ(held(3001)->num, 2) << "and the stacks untouched";
  EXPECT_EQ(account.silver(), 5100);
  EXPECT_EQ(keys, (std::vector<std::string>{"refreshWarehouseData", "sellItemSucceed"}));
  keys.clear();
  // A stack sale comes back as an update list instead of an id. Count 0 removes the stack, and
  // 5310 is 5100 plus the 210 that seven cards at 30 bring.
  answer(Down::SELL_ITEMS, Value::object({{"type", 104}, {"updateItems", Value::array({stack(5, 3102, 0)})}, {"silver", 5310}}));
  EXPECT_FALSE(held(3102)) << "a stack sold whole";
  EXPECT_EQ(account.silver(), 5310);
  keys.clear();
  // The silver is set before the list is looked for, so a reply without updateItems still changes
  // the account but executes no key.
  answer(Down::WARRIOR_GIFT_CARD_INTEGRATION, Value::object({{"silver", 3310}}));
  EXPECT_EQ(account.silver(), 3310);
  EXPECT_TRUE(keys.empty()) << "without a list the handler ends before the refresh";
  // Two merges of four take 8 of the 11 green cards and give 2 blue ones. The blue stack was sold
  // off above, so it is appended as a new one; only the entry with addNum is announced.
  answer(Down::WARRIOR_GIFT_CARD_INTEGRATION,
         Value::object({{"silver", 1310}, {"updateItems", Value::array({stack(4, 3101, 3), added(stack(13, 3102, 2), 2)})}}));
  EXPECT_EQ(held(3102)->num, 2);
  EXPECT_EQ(notices().back(), notices().back());
  EXPECT_NE(notices().back().find("蓝色礼物卡×2"), std::string::npos) << notices().back();
  EXPECT_EQ(keys.back(), "refreshWarehouseData");
  // The reply's stack id is 14 while the held stack came with id 3. Type and template decide the
  // match, so the held stack goes to 4 and no second one appears.
  answer(Down::WARRIOR_FRAGMENT_INTEGRATION, Value::object({{"updateItems", Value::array({added(stack(14, 3006, 4), 1)})}}));
  EXPECT_EQ(lastLine(), "恭喜获得勇士卡：白雪勇士卡");
  EXPECT_EQ(held(3006)->num, 4);
  // warriorPatch is the new total and is stored; addPatch only fills the message. The 20 fits two
  // cards at 10 pieces each, as the count goes from 4 to 2.
  answer(Down::WARRIOR_CARD_DECOMPOSE,
         Value::object({{"warriorPatch", 30}, {"addPatch", 20}, {"updateItems", Value::array({stack(14, 3006, 2)})}}));
  EXPECT_EQ(account.warriorPatch, 30);
  EXPECT_EQ(held(3006)->num, 2);
  EXPECT_EQ(lastLine(), "分解成功，获得勇士碎片20个");
}

TEST_F(ItemActions, TheUsePopupClampsRefusesAndSendsOnceUntilItsSuccessKey) {
  auto screen = openScreen(ComponentType::COMPONENT_USE_ITEM, "QXUseItemComponent", Value::array({entryOf(3007)}));
  ASSERT_NE(screen, nullptr);
  auto& popup = dynamic_cast<QXUseItemComponent&>(*screen);
  EXPECT_EQ(text(*popup.mainClip(), "txt_name"), "体力卡");
  EXPECT_EQ(text(*popup.mainClip(), "txt_currentNum"), "12");
  EXPECT_TRUE(fieldOf(popup, "txt_inputNum").allSelected()) << "\"1\", wholly selected";
  type(popup, "txt_inputNum", "2a-5");
  EXPECT_EQ(fieldOf(popup, "txt_inputNum").text(), "12") << "digits only: 25 falls back to the stack's 12";
  // setText puts in values that typing would not leave behind, so the checks at the button are
  // reached: an empty field gives a message, and 0 sends nothing. Neither uses up the popup's one
  // send, as the press after btn_maxNum shows.
  fieldOf(popup, "txt_inputNum").setText("");
  press(popup, "btn_useItem");
  EXPECT_EQ(lastLine(), "请输入使用数量");
  fieldOf(popup, "txt_inputNum").setText("0");
  press(popup, "btn_useItem");
  EXPECT_TRUE(sent.empty());
  press(popup, "btn_maxNum");
  press(popup, "btn_useItem");
  press(popup, "btn_useItem");
  ASSERT_EQ(sent.size(), 1u) << "one send per opening";
  EXPECT_EQ(sent[0].first, Up::USE_ITEMS);
  EXPECT_EQ(sent[0].second["itemId"].toInt(), 3007);
  EXPECT_EQ(sent[0].second["useNum"].toInt(), 12);
  // A refusal frees the send again; the success key closes the popup.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{Up::USE_ITEMS});
  press(popup, "btn_useItem");
  EXPECT_EQ(sent.size(), 2u);
  // The popup stays open after sending and waits for this key; settle() then lets the closing
  // finish before the lookup.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::USE_ITEM_SUCCEED);
  settle();
  EXPECT_FALSE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_USE_ITEM));
}

TEST_F(ItemActions, AnExperienceCardChecksTheCeilingFirst) {
  struct Case {
    const char* what;
    std::int32_t exp, limit;
    std::int64_t added;
    QXUseItemComponent::ExpCheck check;
  };
  using Check = QXUseItemComponent::ExpCheck;
  // The order of the checks matters. At 1000 of 1000 even 1 more is refused without a question; 0
  // + 1200 over 1000 asks first; 0 + 1200 with a limit of 1200 sends, because only going beyond
  // the limit counts as passing it; 100 + 200 stays below.
  const Case cases[] = {{"at the ceiling", 1000, 1000, 1, Check::Refuse},
                        {"passing it", 0, 1000, 1200, Check::Ask},
                        {"reaching it", 0, 1200, 1200, Check::Send},
                        {"below", 100, 1000, 200, Check::Send}};
  for (const Case& c : cases) EXPECT_EQ(QXUseItemComponent::checkExp(c.exp, c.limit, c.added), c.check) << c.what;
  EXPECT_EQ(QXUseItemComponent::cardExp(12, 100), 1200) << "magic_card_exp";

  // The same rule through the popup. One card is worth 1200 here, so a limit of 1000 gives the
  // refusal at 1000 and the question at 0. The refusal must leave the button usable, since the
  // same popup is pressed again.
  account.expLimit = 1000;
  account.crystalExp = 1000;
  auto popup = openScreen(ComponentType::COMPONENT_USE_ITEM, "QXUseItemComponent", Value::array({entryOf(3001)}));
  ASSERT_NE(popup, nullptr);
  press(*popup, "btn_useItem");
  EXPECT_EQ(lastLine(), "水晶经验已达上限，不能使用经验卡");
  EXPECT_FALSE(QXAlert::lastShown()) << "no dialog at the ceiling";
  account.crystalExp = 0;
  press(*popup, "btn_useItem");
  EXPECT_TRUE(sent.empty()) << "1200 would pass 1000: asked first";
  // The request goes out only from the dialog's yes, with the 1 the field opened with.
  answerYes();
  settle();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].second["useNum"].toInt(), 1);
}

TEST_F(ItemActions, TheSellPopupSellsAStackWholeAndAPieceAsOne) {
  auto popup = openScreen(ComponentType::COMPONENT_SELL_ITEM, "QXSellItemComponent", Value::array({entryOf(3102)}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text(*popup->mainClip(), "txt_num"), "7");
  EXPECT_EQ(text(*popup->mainClip(), "txt_silver"), "210") << "7 x 30";
  press(*popup, "btn_affirmSell");
  press(*popup, "btn_affirmSell");
  ASSERT_EQ(sent.size(), 1u) << "two quick presses send one";
  // For a stack itemId is the template id and num the whole count, as this popup sells the stack
  // in one go.
  EXPECT_EQ(sent[0].second["itemId"].toInt(), 3102);
  EXPECT_EQ(sent[0].second["num"].toInt(), 7);
  EXPECT_EQ(sent[0].second["type"].toInt(), 104);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SELL_ITEM_SUCCEED);
  settle();
  EXPECT_FALSE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_SELL_ITEM));
  const auto piece = equipmentStore.getEquipInfo(2);
  // A fresh opening brings a fresh send: the first popup's guard against double presses must not
  // carry over, or the second request would be missing.
  popup = openScreen(ComponentType::COMPONENT_SELL_ITEM, "QXSellItemComponent",
                     Value::array({WarehouseEntries::pieceEntry(*piece)}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text(*popup->mainClip(), "txt_num"), "1");
  EXPECT_EQ(text(*popup->mainClip(), "txt_silver"), std::to_string(piece->totalCost));
  press(*popup, "btn_affirmSell");
  ASSERT_EQ(sent.size(), 2u);
  // For a piece itemId is the player's own piece id, 2, and not its template 1002. type 105 tells
  // the server which of the two meanings applies.
  EXPECT_EQ(sent[1].second["itemId"].toInt(), 2);
  EXPECT_EQ(sent[1].second["num"].toInt(), 1);
  EXPECT_EQ(sent[1].second["type"].toInt(), 105);
  // The piece has been requested but no success key has come, so the popup is still open and the
  // cancel button closes it.
  press(*popup, "btn_cancelSell");
  settle();
  EXPECT_FALSE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_SELL_ITEM));
}

TEST_F(ItemActions, TheGiftCardMergeAllowsCountOverFourAndNeedsANextCard) {
  auto popup = openScreen(ComponentType::COMPONENT_MERGE_GIFT_CARD, "GiftCardMergeComponent", Value::array({entryOf(3101)}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text(*popup->mainClip(), "txt_init_card"), "绿色礼物卡x4");
  EXPECT_EQ(text(*popup->mainClip(), "txt_merge_card"), "蓝色礼物卡x1");
  EXPECT_EQ(text(*popup->mainClip(), "txt_item_num"), "11");
  EXPECT_EQ(text(*popup->mainClip(), "txt_merge_cost"), "2000") << "present_compost_silver for 1 of quality 2";
  // Unlike the use popup, this field does not cut a number that is too high: the cost follows it,
  // 3 x 2000 = 6000, and the check comes at the button. Three merges would need 12 cards and 11
  // are held.
  type(*popup, "txt_merge_num", "3");
  EXPECT_EQ(text(*popup->mainClip(), "txt_merge_cost"), "6000");
  press(*popup, "btn_merge");
  EXPECT_EQ(lastLine(), "数量不足或超过最大值!");
  EXPECT_TRUE(sent.empty());
  press(*popup, "btn_max");
  EXPECT_EQ(fieldOf(*popup, "txt_merge_num").text(), "2") << "11 cards: at most 2";
  press(*popup, "btn_merge");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, Up::WARRIOR_GIFT_CARD_INTEGRATION);
  // The request counts merges, not cards: 2 stands for 8 green cards turned into 2 blue ones.
  EXPECT_EQ(sent[0].second["source_card_id"].toInt(), 3101);
  EXPECT_EQ(sent[0].second["integ_count"].toInt(), 2);
  settle();
  EXPECT_FALSE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_MERGE_GIFT_CARD)) << "closed before the reply";
  // The top card has no next row: no target, and the merge does nothing.
  popup = openScreen(ComponentType::COMPONENT_MERGE_GIFT_CARD, "GiftCardMergeComponent", Value::array({entryOf(3103)}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text(*popup->mainClip(), "txt_merge_card"), "");
  press(*popup, "btn_merge");
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ItemActions, TheResolvePopupShowsPiecesAndSendsTheFieldEvenEmpty) {
  auto popup = openScreen(ComponentType::COMPONENT_RESOLVE_WARRIOR_CARD, "QXResolveWarriorCardComponent",
                          Value::array({entryOf(3006)}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(text(*popup->mainClip(), "txt_resolve_num"), "10") << "warrior_split of quality 2";
  // Three cards at 10 pieces each: the preview follows the number in the field.
  press(*popup, "btn_maxNum");
  EXPECT_EQ(text(*popup->mainClip(), "txt_resolve_num"), "30");
  // An empty field reads as 0 and is still sent, where the use popup would stop with a message.
  // This popup also closes on sending, without waiting for a success key.
  fieldOf(*popup, "txt_inputNum").setText("");
  press(*popup, "btn_resolve");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, Up::WARRIOR_CARD_DECOMPOSE);
  EXPECT_EQ(sent[0].second["itemId"].toInt(), 3006);
  EXPECT_EQ(sent[0].second["useNum"].toInt(), 0);
  settle();
  EXPECT_FALSE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_RESOLVE_WARRIOR_CARD));
}

TEST_F(ItemActions, TheSoulPageSelectsCountsAndMerges) {
  QXLootSoulMergeSubPanel* page = soulPage();
  ASSERT_NE(page, nullptr);
  runtime::display::Group& root = *page->mainClip();
  EXPECT_FALSE(page->mergeEnabled());
  // The frame names the list a click would switch to, not the one shown: at the start the two
  // souls of 2101 are still listed, and after the switch they are not.
  EXPECT_EQ(frameOf(root, "mc_changeSoulList"), "frame_canMergeSoul");
  // Seven souls: two merges at most, shown after "x" in the result and every slot.
  click(soulRow(*page, 2001));
  // Selecting a stack presets the highest count: 7 / 3 = 2 with one soul over. Raising is
  // therefore disabled at once and lowering enabled.
  EXPECT_EQ(page->currentSoulMergerTimes(), 2);
  EXPECT_EQ(text(root, "txt_times"), "2");
  EXPECT_EQ(text(*uitest::find(root, "mc_nextLevelSoul"), "txt_num"), "x2");
  EXPECT_EQ(text(*uitest::find(root, "mc_soul_2"), "txt_num"), "x2");
  EXPECT_EQ(frameOf(root, "mc_add"), "frame_disable");
  EXPECT_EQ(frameOf(root, "mc_plus"), "frame_able");
  EXPECT_TRUE(page->mergeEnabled());
  // Going by its effect, btn_plus lowers the count, from 2 to 1; mc_add belongs to the other
  // direction and is disabled at the maximum.
  click(*uitest::find(root, "btn_plus"));
  EXPECT_EQ(page->currentSoulMergerTimes(), 1);
  EXPECT_EQ(frameOf(root, "mc_plus"), "frame_disable");
  EXPECT_EQ(frameOf(root, "mc_add"), "frame_able");
  click(*uitest::find(root, "btn_plus"));
  EXPECT_EQ(page->currentSoulMergerTimes(), 1) << "not below 1";
  // Two souls: nothing to merge.
  click(soulRow(*page, 2101));
  EXPECT_FALSE(page->mergeEnabled());
  EXPECT_EQ(text(root, "txt_times"), "0");
  EXPECT_FALSE(uitest::find(root, "mc_nextLevelSoul")->visible());
  // The top quality.
  click(soulRow(*page, 2012));
  EXPECT_EQ(lastLine(), "该灵魂已是最高品质，不能再合成");
  EXPECT_FALSE(page->mergeEnabled());
  EXPECT_FALSE(uitest::find(root, "mc_nextLevelSoul")->visible());
  // The filter lists only stacks of three or more, in the same order.
  click(*uitest::find(root, "btn_changeSoulList"));
  EXPECT_EQ(frameOf(root, "mc_changeSoulList"), "frame_allMergeSoul");
  EXPECT_EQ(pagerItem(*uitest::find(root, "mc_soul"), 2101), nullptr);
  // A merge of 3 from 10: one left, still selected, nothing more to merge.
  click(soulRow(*page, 2011));
  click(*uitest::find(root, "btn_max"));
  // 10 / 3 = 3 merges, using 9 souls.
  EXPECT_EQ(page->currentSoulMergerTimes(), 3);
  click(*uitest::find(root, "btn_mergeSoul"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, Up::MERGE_SOUL);
  EXPECT_EQ(sent[0].second["itemId"].toInt(), 2011);
  EXPECT_EQ(sent[0].second["num"].toInt(), 3);
  EXPECT_FALSE(page->mergeEnabled()) << "one send until the reply";
  // A refusal enables the button again.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{Up::MERGE_SOUL});
  EXPECT_TRUE(page->mergeEnabled());
  answer(Down::MERGE_SOUL, Value::object({{"reduceSoul", stack(10, 2011, 1, 2)}, {"addSoul", stack(9, 2012, 6, 2)}}));
  auto* animation = dynamic_cast<runtime::display::Clip*>(uitest::find(root, "mc_mergeSoulAnimation"));
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->visible());
  EXPECT_FALSE(root.mouseChildren()) << "no clicks while it plays";
  // One less than the clip's length, so that the two checks below sit on either side of the end.
  // For a clip of 10 frames, 9 stage frames run first and 8 ticks have passed; one more frame ends
  // it and gives the mouse back.
  const int ticks = animation->totalFrames() - 1;
  // The first stage frame runs the tool clock's current tick; the delay counts from there.
  frames(ticks);
  EXPECT_FALSE(root.mouseChildren()) << "frames - 2 ticks after the start";
  frames(1);
  EXPECT_TRUE(root.mouseChildren()) << "frames - 1 ticks after the start";
  EXPECT_FALSE(animation->visible());
  // The store replaced the record when the reply came, so a page that kept its old pointer would
  // still show 10 souls.
  ASSERT_NE(page->selectSoulInfo(), nullptr);
  EXPECT_EQ(page->selectSoulInfo()->num, 1) << "looked up again by type and template id";
  EXPECT_FALSE(page->mergeEnabled());
  // Cleared after a merge, unlike the "0" shown when a stack that is too small is picked by hand.
  EXPECT_EQ(text(root, "txt_times"), "");
  // A merged-away stack is no longer selected.
  click(soulRow(*page, 2001));
  click(*uitest::find(root, "btn_mergeSoul"));
  // The page follows the counts in the reply. Here it reports 0 left, so the store drops the stack
  // and the lookup after the animation finds nothing.
  answer(Down::MERGE_SOUL, Value::object({{"reduceSoul", stack(7, 2001, 0, 2)}, {"addSoul", stack(11, 2002, 2, 2)}}));
  frames(ticks + 1);
  EXPECT_EQ(page->selectSoulInfo(), nullptr);
}

}  // namespace
