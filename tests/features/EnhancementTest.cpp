/*
 * Checks how equipment is strengthened and how loots are upgraded, cleaned up, refined and placed
 * on the altar. The first tests call the rule functions with plain numbers; the rest drive the
 * real screens over shipped tables. A click leads to a request that lands in a list, the test
 * plays the server's answer, and the stores and the account change before the page is drawn again.
 * Screens, stores and the loot proxy share the fixture's records, so a test sets silver, manor
 * level or loots first and then opens or redraws the page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/items/screens/DecoLootItem.h"
#include "features/items/screens/DragItem.h"
#include "features/items/screens/EquipStrengthenRules.h"
#include "features/items/screens/ItemScreenClasses.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/LootDecorateComponent.h"
#include "features/items/screens/LootEnhanceRules.h"
#include "features/items/screens/QXEquipMakeSubPanel.h"
#include "features/items/screens/QXLootRefineSubPanel.h"
#include "features/items/screens/QXLootSoulMergeSubPanel.h"
#include "features/items/screens/QXLootTabPanel.h"
#include "features/items/screens/QXLootUpgradeSubPanel.h"
#include "features/items/screens/WarehouseEntries.h"
#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tests/features/WarriorScreenFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace warriorscreentest;
using Verdict = EquipStrengthenRules::Verdict;
using UpgradeState = LootEnhanceRules::UpgradeState;

// The costs are pieces and silver; what is held is pieces, silver and manor level. The verdict
// gives the message key, the two shortages and whether strengthening is allowed. The level test
// comes last and replaces the message: at level 12 of 12 with both short the key is "levelLimit",
// yet both shortage flags stay set.
TEST(EnhanceRules, StrengtheningChecksRunInOrderAndTheLastMessageWins) {
  struct Case {
    const char* what;
    std::int32_t level;
    EquipStrengthenRules::Costs costs;
    EquipStrengthenRules::Held held;
    Verdict verdict;
  };
  const Case cases[] = {
      {"all covered", 3, {1, 4000}, {10, 5000, 12}, {"", false, false, true}},
      {"pieces short", 3, {11, 4000}, {10, 5000, 12}, {"pieceLack", true, false, false}},
      {"silver short", 3, {1, 9000}, {10, 5000, 12}, {"silverLack", false, true, false}},
      {"both short", 3, {11, 9000}, {10, 5000, 12}, {"pieceSilverLack", true, true, false}},
      {"at the manor level, both short", 12, {11, 9000}, {10, 5000, 12}, {"levelLimit", true, true, false}},
      {"past the manor level", 13, {1, 4000}, {10, 5000, 12}, {"levelLimit", false, false, false}},
      {"top level", 99, {0, 0}, {10, 5000, 120}, {"", false, false, false}},
  };
  // The label is printed with a failed comparison, since the rows differ in little else that would
  // identify them.
  for (const Case& c : cases) EXPECT_EQ(EquipStrengthenRules::check(c.level, c.costs, c.held), c.verdict) << c.what;
}

// The state begins with whether upgrade and clean-up are enabled, followed by the tip key, and
// ends with whether the cost is drawn in red. Short silver does not disable the upgrade. At the
// top level the other tests are skipped: silver 0 against a cost of 1000 is not marked red, and
// the manor level gives no tip.
TEST(EnhanceRules, TheUpgradeControlsFollowTheTopLevelSilverAndManor) {
  struct Case {
    const char* what;
    std::int32_t lvl, silver;
    double cost;
    std::int32_t manor;
    UpgradeState state;
  };
  // Holding no silver counts as short even when the cost is 0, as the fourth row shows. In the
  // third, 299 against 300 is one silver too few.
  const Case cases[] = {
      {"covered", 3, 5000, 300, 12, {true, true, "", true, false}},
      {"level 1: nothing to clean up", 1, 5000, 100, 12, {true, false, "", true, false}},
      {"silver short: red, still enabled", 3, 299, 300, 12, {true, true, "", true, true}},
      {"no silver at all", 1, 0, 0, 12, {true, false, "", true, true}},
      {"at the manor level", 8, 99999, 800, 8, {false, true, "manorLvlLimit", true, false}},
      {"top level: the rest untested", 10, 0, 1000, 5, {false, true, "heightLevel", false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LootEnhanceRules::upgradeState(c.lvl, 10, c.silver, c.cost, c.manor), c.state) << c.what;
}

// A tab is open while its row's task number is not greater than the main task. With main task
// 24409 the third tab, 24310, is open and the fourth, 24410, is not. Four tabs are reported even
// if there are no rows.
TEST(EnhanceRules, TabsOpenWhileTheirTaskIsNotAboveTheMainTask) {
  const std::vector<std::int32_t> rows = {0, 24200, 24310, 24410};
  EXPECT_EQ(QXLootTabPanel::openTabs(rows, 1), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(QXLootTabPanel::openTabs(rows, 24200), (std::vector<bool>{true, true, false, false})) << "equal stays";
  EXPECT_EQ(QXLootTabPanel::openTabs(rows, 24409), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(QXLootTabPanel::openTabs(rows, 30000), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(QXLootTabPanel::openTabs({}, 0), (std::vector<bool>{true, true, true, true})) << "no rows lock nothing";
}

// The shipped item tables, skins and formulas over the warrior fixture; the
// stores, the loot proxy and the item screens as the game wires them.
class Enhancement : public WarriorScreen {
 protected:
  // The order matters: tables and skins come first, then the links between the stores, then the
  // login data that is parsed into them. A screen opened by a test finds all of it ready.
  Enhancement() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.lootLoader, "loot_info.txt");
    table(r.lootEnhancePriceLoader, "loot_enhance_price.txt");
    table(r.equipmentInfoLoader, "equipment_info.txt");
    table(r.equipmentMakeLoader, "equipment_make.txt");
    // Collects one preload row per skin, so that the row list and the files written in the loop
    // cannot drift apart.
    std::string rows;
    for (const char* skin : {"LootTabPanel", "EquipMakeSubPanel", "LootUpgradeSubPanel", "LootRefineSubPanel",
                             "LootCleanupConfirmPanel", "LootDecoratePanel", "alert", "upgrade"}) {
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
      rows += std::string(skin) + "\t" + skin + ".zip\t1\t2\n";
    }
    setPreloadRows(rows);
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    equipments.setRecords(&warriors, &account, &items);
    lootProxy.setRecords(&loots, &account);
    ItemScreenClasses::registerAll({&items, &equipments, &loots, &warriors});
    account.setSilver(5000);
    account.equipmentFragment = 10;
    // Makes 24310 the main task, which the test of the tabs relies on.
    pushTasks(12, "ing", 24310);
    login();
    loots.onRecLoginLootInfo(Value::object(
        {{"loots", Value::array({loot(1, 3, 2, -1, 1, 2), loot(2, 1, 0, -1, 0, 0), loot(10, 2, 1, -1, 0, 0),
                                 loot(30, 1, 3, -1, 0, 0)})}}));
    equipments.onLoginRecvEquimentInfo(Value::object(
        {{"equipments", Value::array({piece(1, 1001, 3, 0), piece(2, 1002, 0, 0), piece(3, 1002, 9, 501)})}}));
  }
  // A position of -1 means the loot is not on the altar; otherwise it is the altar slot. The spare
  // count is the number of copies left for refining.
  static Value loot(int id, int lvl, int star, int pos, int failures, int spare) {
    return Value::object({{"lootId", id}, {"lvl", lvl}, {"star", star}, {"pos", pos}, {"failureCount", failures},
                          {"countToMerge", spare}});
  }
  // A wearer of 0 means that nobody wears the piece. Piece 3 is worn by warrior 501, while piece 2
  // has the same equipment id and is free.
  static Value piece(int id, int equipmentId, int lvl, int wearer) {
    return Value::object({{"userEquipmentId", id}, {"equipmentId", equipmentId}, {"lvl", lvl}, {"equipWarriorId", wearer}});
  }
  // Opening the panel while it is already open returns the same component and does not apply the
  // new data.
  QXLootTabPanel* open(Value data) {
    QXCompomentManager::open(ComponentType::COMPONENT_LOOT, *QXComponentClasses::instance().find("QXLootTabPanel"), data);
    settle();
    settle();
    return dynamic_cast<QXLootTabPanel*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_LOOT).get());
  }
  // The first value of the data picks the tab. The result is null if the page shown is of another
  // type, so a wrong tab index is caught by the caller's assertion.
  template <class T>
  T* page(Value data) {
    QXLootTabPanel* panel = open(std::move(data));
    return panel ? dynamic_cast<T*>(panel->currentSubPanel().get()) : nullptr;
  }
  Node& named(QXSubPanel& p, std::string_view name) {
    Node* node = uitest::find(*p.mainClip(), name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  std::string shown(QXSubPanel& p, std::string_view name) { return text(*p.mainClip(), name); }
  // Its address, together with the fixture's own pointer, forms the id under which the tests
  // register their listeners.
  static inline const char kOwner = 0;

  QXItemInfoManager items;
  QXEquipmentInfoManager equipments;
  QXLootInfoManager loots;
  QXLootInfoProxy lootProxy;
  // Declared last, so it is destroyed before the stores above it.
  QXFunctionScope scope;
};

// Compares two sets of strengths in a fixed order and reports the first that differs. A gain gets
// a plus sign in front, a loss just shows the minus of the number, and equal sets give an empty
// text.
TEST_F(Enhancement, TheChangeTextNamesTheFirstStrengthThatMovedWithItsSign) {
  QXLootInfo before = *loots.getLootById(1), after = before;
  after.star = before.star + 1;
  const auto a = QXLootInfoProxy::Strengths::of(before), b = QXLootInfoProxy::Strengths::of(after);
  ASSERT_NE(a.values[0], b.values[0]) << "loot 1 (type 0) grows its attack with the stars";
  EXPECT_EQ(QXLootInfoProxy::changeText(a, b), "攻击成长+" + std::to_string(b.values[0] - a.values[0]));
  EXPECT_EQ(QXLootInfoProxy::changeText(b, a), "攻击成长" + std::to_string(a.values[0] - b.values[0])) << "no +";
  EXPECT_EQ(QXLootInfoProxy::changeText(a, a), "");
  // Hand-made sets with known differences. From up to down the first value stays at 120 and the
  // second falls from 7 to 2, so the text names the second with -5.
  QXLootInfoProxy::Strengths up{{120, 7, 0, 0, 0}}, down{{120, 2, 0, 0, 0}}, raised{{150, 7, 0, 0, 0}};
  EXPECT_EQ(QXLootInfoProxy::changeText(up, raised), "攻击成长+30");
  EXPECT_EQ(QXLootInfoProxy::changeText(up, down), "攻速提升-5") << "the first that differs, in order";
  // The lines' tooltips go by the first strength word a line holds.
  EXPECT_EQ(LootEnhanceRules::lineTipKey("技能提升3->4"), "improveWarriorSkill");
  EXPECT_EQ(LootEnhanceRules::lineTipKey("攻速提升2->3"), "improveattack");
  EXPECT_EQ(LootEnhanceRules::lineTipKey("召唤能量节省1->2"), "reducestar");
  // A line without text has no tooltip key.
  EXPECT_EQ(LootEnhanceRules::lineTipKey(""), "");
}

// The first part checks the bodies of the four requests, the second plays the answers in turn.
// Each answer builds on the account and loots left by the one before, so the steps cannot be
// reordered.
TEST_F(Enhancement, TheProxySendsTheFourRequestsAndAppliesTheirAnswers) {
  // Slots 0 and 3 are filled, the other three stay empty. The request lists all five places by
  // slot number and writes -1 for an empty one.
  IUiPlayerItems::AltarSlots slots;
  slots[0] = QXAltarLoot{7, 0};
  slots[3] = QXAltarLoot{12, 3};
  lootProxy.decorateLoot(slots);
  lootProxy.mergeLoots(1, true);
  lootProxy.upgradeLoot(2);
  lootProxy.cleanupLoot(10, false);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::DECORATE_LOOT);
  std::vector<std::int32_t> rack;
  for (std::size_t i = 0; i < sent[0].second["newLootRack"].size(); ++i) rack.push_back(sent[0].second["newLootRack"][i].toInt());
  EXPECT_EQ(rack, (std::vector<std::int32_t>{7, -1, -1, 12, -1}));
  EXPECT_EQ(sent[1].second["isGold"].toBool(), true);
  EXPECT_EQ(sent[2].first, QXUpwardProtocol::UPGRADE_LOOT);
  EXPECT_EQ(sent[3].first, QXUpwardProtocol::DEGRADE_LOOT);
  EXPECT_EQ(sent[3].second["isGold"].toBool(), false);

  // Notes the star and the second argument of each announcement. A refine that succeeds and one
  // that fails use the same key, so both end up in this list.
  std::vector<std::string> merged;
  scope.registerFunction(QXLootInfoProxy::LOOT_MERGE_COMPLETE, QXFunctionId{this, &kOwner}, [&](const QXFunctionArgs& args) {
    merged.push_back(std::to_string(args.get<QXLootInfo>(0).star) + "@" + std::to_string(args.get<std::int32_t>(1)));
  });
  // The answer holds totals, not differences: gold becomes 470 and silver 4900, whatever the
  // account had before.
  answer(QXDownwardProtocol::MERGE_LOOT, Value::object({{"lootId", 1}, {"star", 3}, {"gold", 470}, {"silver", 4900},
                                                        {"countToMerge", 1}, {"failureCount", 0}}));
  EXPECT_EQ(loots.getLootById(1)->star, 3);
  EXPECT_EQ(loots.getLootById(1)->countToMerge, 1);
  EXPECT_EQ(account.gold(), 470);
  EXPECT_EQ(account.silver(), 4900);
  // A failed refine: the counters and currencies only, and the key still.
  QXFunctionManager::instance().executeFunction(ProtocolErrorCode::ON_MERGE_LOOT_FAILURE,
                                                Value::object({{"lootId", 1}, {"countToMerge", 0}, {"failureCount", 1},
                                                               {"gold", 430}, {"silver", 4900}, {"isGold", true}}));
  // The second entry also shows star 3, because the failure answer has no star and leaves the
  // loot's own untouched.
  EXPECT_EQ(merged, (std::vector<std::string>{"3@-1", "3@-1"}));
  EXPECT_EQ(loots.getLootById(1)->failureCount, 1);
  EXPECT_EQ(account.gold(), 430);

  // The upgrade is announced with the loot as it stands after the answer and with the text of the
  // strength that changed, here the level.
  std::vector<std::string> upgraded;
  scope.registerFunction(QXLootInfoProxy::LOOT_UPGRADE_COMPLETE, QXFunctionId{this, &kOwner}, [&](const QXFunctionArgs& args) {
    upgraded.push_back(std::to_string(args.get<QXLootInfo>(0).lvl) + " " + args.get<std::string>(1));
  });
  answer(QXDownwardProtocol::UPGRADE_LOOT, Value::object({{"lootId", 2}, {"lvl", 2}, {"silver", 4780}}));
  EXPECT_EQ(upgraded, (std::vector<std::string>{"2 等级提升"}));
  EXPECT_EQ(account.silver(), 4780);
  // The answer carries the new total of 5000 beside the 220 gained, and the account takes the
  // total. 4780 + 220 is the same amount.
  answer(QXDownwardProtocol::DEGRADE_LOOT,
         Value::object({{"lootId", 10}, {"lvl", 1}, {"silver", 5000}, {"gold", 430}, {"addSilver", 220}}));
  EXPECT_EQ(loots.getLootById(10)->lvl, 1);
  EXPECT_EQ(account.silver(), 5000);
  // A loot the player does not hold changes nothing and announces nothing.
  answer(QXDownwardProtocol::UPGRADE_LOOT, Value::object({{"lootId", 99}, {"lvl", 7}, {"silver", 1}}));
  // Loot 99 is not in the store, so the silver in that answer is dropped too and the account keeps
  // 5000.
  EXPECT_EQ(upgraded.size(), 1u);
  EXPECT_EQ(account.silver(), 5000);

  answer(QXDownwardProtocol::DECORATE_LOOT,
         Value::object({{"lootsList", Value::array({loot(1, 3, 3, 0, 1, 0), loot(2, 2, 0, 1, 0, 0)})}}));
  // The store held four loots before. The list in the answer replaces them, so loots 10 and 30 are
  // gone and not merely taken off the altar.
  ASSERT_EQ(loots.userLoots().size(), 2u) << "the answer lists every loot";
  EXPECT_EQ(loots.getLootById(1)->pos, 0);
  EXPECT_EQ(loots.getLootById(2)->pos, 1);
  EXPECT_FALSE(loots.getLootById(10));
}

// With main task 24310 the tab that needs 24310 is visible and the one that needs 24410 is hidden.
// A hidden tab can still be opened through the opening data, which the last part does with tab 3.
TEST_F(Enhancement, TabsHideByTheMainTaskAndAReopeningKeepsTheTabShown) {
  QXLootTabPanel* panel = open(Value::array({Value(1)}));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->viewIndex(), 1);
  EXPECT_TRUE(uitest::find(*panel->mainClip(), "mc_menu_2")->visible()) << "24310 equals the main task";
  EXPECT_FALSE(uitest::find(*panel->mainClip(), "mc_menu_3")->visible());
  open(Value::array({Value(0)}));
  EXPECT_EQ(panel->viewIndex(), 1) << "opening it again only brings it to the front";
  // Closing is needed here: while the panel is open, new opening data would not change its tab.
  QXCompomentManager::close(ComponentType::COMPONENT_LOOT);
  // The soul merge is shown when asked for, though its task locks the tab.
  panel = open(Value::array({Value(3)}));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->viewIndex(), 3);
  EXPECT_NE(dynamic_cast<QXLootSoulMergeSubPanel*>(panel->currentSubPanel().get()), nullptr);
}

// Strengthens a worn helmet across a grade change. The answer updates the records at once, but the
// page keeps its old detail until the animation has finished.
TEST_F(Enhancement, StrengtheningShowsTheChecksAndPlaysTheGradeChangeBeforeTheDetail) {
  // The page opens on the weapon slot. 10 pieces cover the cost of 2, but 5000 silver does not
  // cover 9000, so just the silver is red.
  auto* p = page<QXEquipMakeSubPanel>(Value::array({Value(0)}));
  ASSERT_NE(p, nullptr);
  // The weapon slot: the sword Lv3 costs 2 pieces and 9000 silver.
  EXPECT_EQ(shown(*p, "txt_cost_silver"), "<font color='#ff0000'><b>9000</b></font>");
  EXPECT_EQ(shown(*p, "txt_cost_piece"), "<font color=''><b>2</b></font>");
  EXPECT_EQ(shown(*p, "txt_max_lvl"), "<font color='#ff0000'><b>银币不足</b></font>");
  EXPECT_EQ(frameOf(*p->mainClip(), "mc_upgrade"), "frame_disabled");
  EXPECT_EQ(uitest::find(*p->mainClip(), "btn_upgrade"), nullptr) << "a disabled control has no button";

  // Set before the click, because choosing another slot draws the page again and that is when the
  // new silver is read.
  account.setSilver(20000);
  click(named(*p, "btn_armet"));
  EXPECT_EQ(p->currentEquipType(), 2);
  EXPECT_EQ(frameOf(*p->mainClip(), "mc_type_2"), "frame_disable");
  // Pieces 2 and 3 are the same helmet. Piece 3 comes first because warrior 501 wears it.
  EXPECT_EQ(p->selectedPiece(), 3) << "worn pieces first";
  EXPECT_EQ(text(*p->mainClip(), "txt_warrior_name"), "<b>[小红帽]</b>");
  EXPECT_EQ(shown(*p, "txt_success_rate"), "90%");
  EXPECT_EQ(shown(*p, "txt_name_property0"), "防御");
  EXPECT_EQ(shown(*p, "txt_name_property1"), "生命");
  // Switches the gold option on, which the request then reports as isCostGold.
  click(named(*p, "btn_cost_gold"));
  click(named(*p, "btn_upgrade"));
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::EQUIPMENT_UPGRADE}));
  EXPECT_EQ(sent[0].second["userEquipmentId"].toInt(), 3);
  EXPECT_TRUE(sent[0].second["isCostGold"].toBool());
  // The helmet's top level: the answer carries the next grade's row.
  answer(QXDownwardProtocol::EQUIPMENT_UPGRADE,
         Value::object({{"silver", 1000}, {"gold", 490}, {"equipmentFragment", 4}, {"isSuccess", true},
                        {"updateEquipment", piece(3, 2002, 10, 501)}}));
  auto& gradeAnim = named(*p, "mc_equip_anim");
  EXPECT_TRUE(gradeAnim.visible());
  // The account already holds 4 pieces, but the page still shows the 10 from before the answer.
  EXPECT_EQ(shown(*p, "txt_piece_num"), "10") << "the detail waits for the animation";
  // Steps one frame at a time and gives up after 40, so an animation that never ends fails the
  // check below and does not hang the test.
  for (int i = 0; i < 40 && gradeAnim.visible(); ++i) frames(1);
  EXPECT_FALSE(gradeAnim.visible());
  EXPECT_EQ(shown(*p, "txt_piece_num"), "4");
  // 4 pieces and 1000 silver are both too little for the next step of the new grade, so the check
  // has run again with the new costs.
  EXPECT_EQ(shown(*p, "txt_max_lvl"), "<font color='#ff0000'><b>装备碎片和银币都不足</b></font>");
}

// Goes through one loot's upgrade and clean-up. Short silver leaves the button enabled, and the
// click then announces the shortage and sends no request.
TEST_F(Enhancement, UpgradeAsksForTheLevyWhenSilverIsShortAndCleanUpRefundsTheUpgrades) {
  auto* p = page<QXLootUpgradeSubPanel>(Value::array({Value(1)}));
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->currentLoot());
  EXPECT_EQ(p->currentLoot()->lootId, 1);
  EXPECT_EQ(text(*p->mainClip(), "txt_pro_0"),
            "<font size = '12' color = '#654215'>等级：3</font><font size = '12' color = '#269200'>->4</font>");
  int levies = 0;
  scope.registerFunction(QXGlobaldef::LACK_SILVER_UPGRADE_LOOT, QXFunctionId{this, &kOwner},
                         [&](const QXFunctionArgs&) { ++levies; });
  // One silver less than the cost of 300. Setting it does not redraw the page, so the next step
  // announces a finished clean-up, which does.
  account.setSilver(299);
  QXFunctionManager::instance().executeFunction(QXLootInfoProxy::LOOT_DEGRADE_COMPLETE, *p->currentLoot());
  EXPECT_EQ(shown(*p, "txt_upgrade_cost"), "<font size = '12' color = '#FF0000'>300</font>");
  EXPECT_TRUE(named(*p, "btn_norm_upgrade").mouseEnabled()) << "short silver leaves the button on";
  click(named(*p, "btn_norm_upgrade"));
  EXPECT_EQ(levies, 1);
  EXPECT_TRUE(sent.empty());
  // No redraw follows this change, yet the click goes through: the silver is read at the moment of
  // the click and not taken from the page.
  account.setSilver(5000);
  click(named(*p, "btn_norm_upgrade"));
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::UPGRADE_LOOT}));
  // The level comes from the answer, here 5 where the page promised 4, so the page must not add
  // one by itself.
  answer(QXDownwardProtocol::UPGRADE_LOOT, Value::object({{"lootId", 1}, {"lvl", 5}, {"silver", 4700}}));
  EXPECT_EQ(p->currentLoot()->lvl, 5);
  EXPECT_EQ(shown(*p, "txt_silver"), "4700");
  EXPECT_EQ(text(named(*p, "mc_list_item_0"), "txt_lvlField"), "+5") << "its row drawn again";

  click(named(*p, "btn_cleanup"));
  settle();
  auto popup = QXCompomentManager::getComponentById(ComponentType::COMPONENT_LOOT_CLEANUP);
  ASSERT_NE(popup, nullptr);
  // Level 5: the price rows 4, 3, 2 and 1 of type 0 at quality 1: 1000 silver.
  EXPECT_EQ(text(*popup->mainClip(), "txt_silver"), "600");
  // The costs of levels 1 to 4 add up to 1000. Paying gold returns the full sum, and the free
  // clean-up returns the 600 shown beside it.
  EXPECT_EQ(text(*popup->mainClip(), "txt_ad_silver"), "1000");
  EXPECT_EQ(text(*popup->mainClip(), "txt_gold_cost"), "20");
  click(*uitest::find(*popup->mainClip(), "btn_ad_cleanup"));
  EXPECT_EQ(sent.size(), 1u) << "gold is confirmed first";
  // Confirming sends the request and closes the popup; until then the list still holds just the
  // upgrade.
  answerYes();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].first, QXUpwardProtocol::DEGRADE_LOOT);
  EXPECT_TRUE(sent[1].second["isGold"].toBool());
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_LOOT_CLEANUP), nullptr);
}

TEST_F(Enhancement, AManorLevelLootCannotBeUpgradedWhateverTheSilver) {
  account.setManorLvl(8);
  // Puts loot 1 in again at level 8, the same as the manor level. Being equal is enough to block
  // the upgrade.
  loots.addLoot(QXLootInfoManager::parseLootInfo(loot(1, 8, 2, -1, 1, 2)));
  auto* p = page<QXLootUpgradeSubPanel>(Value::array({Value(1)}));
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(named(*p, "btn_norm_upgrade").mouseEnabled());
  EXPECT_EQ(shown(*p, "txt_upgrade_tip"), "宝物等级不能超过庄园等级");
  EXPECT_TRUE(named(*p, "mc_bg_tip").visible());
}

// The opening data may name a loot after the tab number. The page then selects it and turns to the
// page of the list that contains it, here the fourth row.
TEST_F(Enhancement, RefineShowsStarsRateAndPriceAndWarnsWithoutASpareCopy) {
  auto* p = page<QXLootRefineSubPanel>(Value::array({Value(2), WarehouseEntries::lootEntry(*loots.getLootById(30))}));
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->currentLoot());
  EXPECT_EQ(p->currentLoot()->lootId, 30) << "the page data's loot";
  EXPECT_EQ(frameOf(*p->mainClip(), "mc_list_item_3"), "frame_down") << "its row is on the page shown";
  // Loot 30 holds all three stars its row allows: both buttons off, next values still shown.
  EXPECT_FALSE(named(*p, "btn_norm_merge").mouseEnabled());
  EXPECT_FALSE(named(*p, "btn_adv_merge").mouseEnabled());
  // Star clips count from 0, so mc_star_2 is the third star. The fourth and its empty background
  // are both hidden, as this loot cannot have a fourth star.
  EXPECT_TRUE(named(*p, "mc_star_2").visible());
  EXPECT_FALSE(named(*p, "mc_star_3").visible());
  EXPECT_FALSE(named(*p, "mc_star_bottom_3").visible());
  EXPECT_NE(shown(*p, "txt_pro_1").find("->"), std::string::npos);

  // Loot 1 has two stars, one failed attempt and two spare copies, the values behind the texts
  // checked next.
  click(named(*p, "mc_list_item_0"));
  EXPECT_EQ(p->currentLoot()->lootId, 1);
  EXPECT_EQ(shown(*p, "txt_rate_suc"), "45%");
  EXPECT_EQ(shown(*p, "txt_merge_cost"), "30") << "the formula's 30.5, as charged";
  EXPECT_EQ(shown(*p, "txt_left_time"), "2");
  click(named(*p, "btn_adv_merge"));
  answerYes();
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::MERGE_LOOT}));
  EXPECT_TRUE(sent[0].second["isGold"].toBool());
  QXFunctionManager::instance().executeFunction(ProtocolErrorCode::ON_MERGE_LOOT_FAILURE,
                                                Value::object({{"lootId", 1}, {"countToMerge", 0}, {"failureCount", 2},
                                                               {"gold", 470}, {"silver", 5000}, {"isGold", true}}));
  // The failure answer took the last spare copy and raised the failure count from 1 to 2, which
  // lifts the rate from 45% to 55%.
  settle();
  EXPECT_EQ(shown(*p, "txt_left_time"), "0");
  EXPECT_EQ(shown(*p, "txt_rate_suc"), "55%") << "a failure raises the rate";
  // Neither the silver nor the gold button may send anything without a spare copy, so the count
  // stays at the one request from before.
  for (const char* button : {"btn_norm_merge", "btn_adv_merge"}) {
    click(named(*p, button));
    EXPECT_EQ(sent.size(), 1u) << button << ": no spare copy, nothing sent";
  }
  // The rate is a fraction and is shown with at most two decimals. A negative rate is the sign for
  // a loot at its top star and gives that text in place of a percentage.
  EXPECT_EQ(LootEnhanceRules::refineRateText(0.12345), "12.34%");
  EXPECT_EQ(LootEnhanceRules::refineRateText(-1), "已达到最高星级");
}

// The altar over loots 1 (type 0), 2 (type 1), 10 (type 2) and 30 (type 4,
// opened at manor level 15), with 20 (type 3) enshrined.
class Altar : public Enhancement {
 protected:
  // Loot 20 gets position 3 before the screen opens, because the slots are filled from the store
  // at opening.
  Altar() {
    loots.addLoot(QXLootInfoManager::parseLootInfo(loot(20, 2, 0, 3, 0, 0)));
    QXCompomentManager::open(ComponentType::COMPONENT_LOOT_DECO, *QXComponentClasses::instance().find("LootDecorateComponent"));
    settle();
    settle();
    altar = dynamic_cast<LootDecorateComponent*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_LOOT_DECO).get());
  }
  // The slots' timers run on the fixture's loop, which goes before the screen registry.
  ~Altar() override { QXCompomentManager::close(ComponentType::COMPONENT_LOOT_DECO); }
  // The loot id in a slot, or nothing if the slot is empty. This is what the screen shows, which
  // can differ from the store while a request is unanswered.
  std::optional<std::int32_t> held(std::size_t slot) const {
    const auto& info = altar->slot(slot).info();
    return info ? std::optional<std::int32_t>(info->lootId) : std::nullopt;
  }
  // The bounds are in the clip's own coordinates, while the stage takes pointer positions in
  // global ones, so the centre has to be converted.
  runtime::display::Point centre(std::size_t slot) const {
    const auto& clip = *altar->slot(slot).clip();
    const auto box = clip.bounds(nullptr);
    return clip.localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
  }
  // Reads the most recent request. The caller must make sure that one was sent, since back() on an
  // empty list is undefined.
  std::vector<std::int32_t> lastRack() const {
    std::vector<std::int32_t> ids;
    const Value& rack = sent.back().second["newLootRack"];
    for (std::size_t i = 0; i < rack.size(); ++i) ids.push_back(rack[i].toInt());
    return ids;
  }
  // Moves to the slot, presses and lets the time pass. The pointer is still down on return, so the
  // caller decides where it is released.
  void press(std::size_t slot, int ms) {
    const auto p = centre(slot);
    stage->pointerMove(p.x, p.y);
    stage->pointerDown(p.x, p.y);
    loop.advance(ms);
    settle();
  }
  // Points into the component that the registry holds. It is null if the screen did not open,
  // which is why the tests assert it first.
  LootDecorateComponent* altar = nullptr;
};

TEST_F(Altar, SlotsTakeTheFirstFiveEnshrinedByTypeAndTouchesEnshrineOrAreRefused) {
  ASSERT_NE(altar, nullptr);
  EXPECT_EQ(held(3), 20);
  EXPECT_FALSE(held(0));
  // Six enshrined, two of type 0: the later of the first five wins, the sixth is not shown.
  std::vector<QXLootInfo> six;
  // The level is set to the id, and loot 1 appears twice so that two entries compete for slot 0.
  // The second is raised to level 9 below to tell them apart.
  for (int id : {1, 2, 10, 20, 1, 30}) six.push_back(QXLootInfoManager::parseLootInfo(loot(id, id, 0, 0, 0, 0)));
  six[4].lvl = 9;
  const auto slots = LootDecorateComponent::slotsOf(six);
  EXPECT_EQ(slots[0]->lvl, 9);
  EXPECT_EQ(slots[3]->lootId, 20);
  // Loot 30 would belong in slot 4, but it is the sixth in the list, so the slot stays empty.
  EXPECT_FALSE(slots[4]) << "the sixth is past the first five";

  auto* list = uitest::find(*altar->mainClip(), "mc_deco_list");
  ASSERT_NE(list, nullptr);
  // Looks the row up again for each click and keeps no pointer between them.
  auto row = [&](int i) -> Node& { return *uitest::find(*list, "mc_list_item_" + std::to_string(i)); };
  click(row(3));  // loot 30 opens at manor level 15
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(held(4));
  click(row(0));  // loot 1 into slot 0
  EXPECT_EQ(held(0), 1);
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::DECORATE_LOOT}));
  // The request carries the whole altar, so loot 20 in slot 3 is sent again along with the new
  // loot 1.
  EXPECT_EQ(lastRack(), (std::vector<std::int32_t>{1, -1, -1, 20, -1}));
  // A refused change reads the slots back from the store.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{QXUpwardProtocol::DECORATE_LOOT});
  // The slot was filled on the click, before any answer. The store never took the change, so
  // reading it back empties slot 0 and keeps loot 20.
  EXPECT_FALSE(held(0));
  EXPECT_EQ(held(3), 20);
}

// Tests the limit from both sides: released after 299 ms the press is a tap and changes nothing,
// while at 300 ms the loot leaves its slot and follows the pointer.
TEST_F(Altar, APressOf300MsDragsAndLeavingTheAreaSendsTheSlotEmpty) {
  ASSERT_NE(altar, nullptr);
  press(3, 299);
  EXPECT_EQ(altar->dragItem(), nullptr) << "not yet a drag";
  // Kept for the rest of the test: the later moves and the position of the dragged item are
  // measured from this centre.
  const auto p = centre(3);
  stage->pointerUp(p.x, p.y);
  settle();
  EXPECT_EQ(held(3), 20) << "a tap";

  press(3, 300);
  ASSERT_NE(altar->dragItem(), nullptr);
  EXPECT_FALSE(held(3));
  // The item is drawn 24 units to the left of the pointer, so its corner and not the pointer is
  // what later tests compare.
  EXPECT_EQ(altar->dragItem()->x(), p.x - 24);
  // A release inside the area puts the loot back, unsent.
  stage->pointerMove(p.x + 10, p.y + 10);
  stage->pointerUp(p.x + 10, p.y + 10);
  settle();
  EXPECT_EQ(held(3), 20);
  EXPECT_EQ(altar->dragItem(), nullptr);
  EXPECT_TRUE(sent.empty());

  // Picks the loot up a third time. The release before had put it back, so the slot is filled
  // again.
  press(3, 300);
  ASSERT_NE(altar->dragItem(), nullptr);
  stage->pointerMove(p.x, 289 + 24);  // the corner at y 289: still inside
  EXPECT_TRUE(sent.empty());
  stage->pointerMove(p.x, 290 + 24);  // y 290: outside, sent before any release
  ASSERT_EQ(sentIds(), (std::vector<std::int32_t>{QXUpwardProtocol::DECORATE_LOOT}));
  // Loot 20 was the only one on the altar, so all five places are empty.
  EXPECT_EQ(lastRack(), (std::vector<std::int32_t>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(altar->dragItem(), nullptr);
  // The drag was over when the item left the area. Letting go afterwards must neither put the loot
  // back nor start anything new.
  stage->pointerUp(p.x, 314);
  EXPECT_FALSE(held(3)) << "the drag had ended";
}

}  // namespace

