/*
 * Drives the static QXGameInstructSystem on a test stage with a simulated clock: suggestion panels
 * rise in the lower right corner, rest, and go by time, by a hide call or by a click. The fixture
 * loads a small panel skin, hands the stage to the system and registers stand-alone screen classes
 * for the buttons to open. Tests then look for panels among the stage's direct children, since the
 * system gives out no handle to them. Rising and falling advance by frames, so a test has to run
 * frames before it reads a resting position or clicks a button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "runtime/display/TextBox.h"
#include "tests/ui/AwardFixture.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameInstructSystem.h"

namespace {

using runtime::amf::Value;
using runtime::display::Node;
using uitest::find;

// A screen without a skin: it only records the data it was opened with.
class Destination : public QXComponent {};

// The panel's 300 x 100 size sets the expected positions, so a change here shifts the numbers in
// the tests. mc_func lies exactly over btn_func, which is why its text must not take the mouse.
constexpr const char* kPanelSkin = R"({"classes":[
 {"name":"InstructSystemAsset","size":[300,100],"color":"#2b3a55","children":[
   {"name":"txt_title","kind":"text","x":90,"y":6,"size":[200,24],"fontSize":16,"color":"#ffd070"},
   {"name":"txt_description","kind":"text","x":90,"y":32,"size":[200,30],"fontSize":12,"color":"#ffffff"},
   {"name":"mc_loader","kind":"clip","x":10,"y":10,"size":[70,70],"alpha":0},
   {"name":"btn_func","kind":"button","x":190,"y":66,"size":[100,28],"color":"#3c8d3c"},
   {"name":"mc_func","class":"FuncLabel","x":190,"y":66}]},
 {"name":"FuncLabel","size":[100,28],"alpha":0,"children":[
   {"name":"txt_func","kind":"text","x":20,"y":4,"size":[60,20],"fontSize":14}]}]})";

class InstructPanels : public uitest::AwardFixture {
 protected:
  // The skin is written, loaded and settled before init(), so the panel class is there when the
  // first panel is shown. The three classes registered last are what the buttons can open here; no
  // class is registered for the truth tree.
  InstructPanels() {
    writeSkin("instruct.zip", kPanelSkin);
    QXAssetClassLoader::load("instruct.zip", [](auto, auto, auto) {});
    settle();
    QXGameInstructSystem::init(*stage);
    for (const char* cls : {"QXLootTabPanel", "QXWarriorTabPanel", "QXImposeComponent"})
      QXComponentClasses::instance().registerClass<Destination>(cls);
  }
  static QXGameInstructSystem::Info info(int type) { return {type, "标题", "描述", "", "前往"}; }
  // The panel on the stage top, or null.
  Node* panel() {
    // A panel is recognised by its btn_func. The game area is skipped because screens opened
    // inside it could carry a child of that name.
    for (const auto& child : stage->children())
      if (child.get() != &stage->gameArea() && find(*child, "btn_func") != nullptr) return child.get();
    return nullptr;
  }
  std::vector<Node*> panels() {
    std::vector<Node*> out;
    for (const auto& child : stage->children())
      if (child.get() != &stage->gameArea() && find(*child, "btn_func") != nullptr) out.push_back(child.get());
    return out;
  }
  // A pos of -1 marks loot that sits in no altar slot yet.
  static Value loot(int id) { return Value::object({{"lootId", id}, {"pos", -1}}); }
};

TEST_F(InstructPanels, RisesIntoTheCornerAndGoesAfterTenSeconds) {
  QXGameInstructSystem::showPanel(info(QXGlobaldef::SYSTEM_INSTRUCT_IMPOSE));
  Node* p = panel();
  ASSERT_NE(p, nullptr);
  // A new panel starts just below the stage, flush right: x = 800 - 300 = 500, y = 480. The first
  // frame lifts it by 6.
  EXPECT_EQ(p->x(), 500);
  EXPECT_EQ(p->y(), 480);
  EXPECT_EQ(dynamic_cast<runtime::display::TextBox*>(find(*p, "txt_title"))->text(), "标题");
  ASSERT_NE(find(*p, "txt_func"), nullptr);
  EXPECT_FALSE(find(*p, "txt_func")->mouseEnabled());
  frames(1);
  EXPECT_EQ(p->y(), 474);
  // A second suggestion while one rises is dropped, not queued.
  QXGameInstructSystem::showPanel(info(QXGlobaldef::WARRIOR_UPGRADE));
  frames(20);
  EXPECT_EQ(p->y(), 378);  // 17 steps of 6: the first at or above 480 - 100
  EXPECT_EQ(panels().size(), 1u);
  // A panel at rest blocks a new one just as a rising one does.
  QXGameInstructSystem::showPanel(info(QXGlobaldef::WARRIOR_UPGRADE));
  EXPECT_EQ(panels().size(), 1u);
  // The 21 frames so far took 40 ms apiece, 840 ms in all. This stops at 9999 ms after
  // showPanel(), and the next millisecond completes the ten seconds.
  loop.advance(10000 - 21 * 40 - 1);
  EXPECT_NE(panel(), nullptr);
  loop.advance(1);
  EXPECT_EQ(panel(), nullptr);  // all at once, no sliding
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel());
}

TEST_F(InstructPanels, SlidingPanelAndAPanelOfAnotherType) {
  QXGameInstructSystem::showPanel(info(QXGlobaldef::SYSTEM_INSTRUCT_DECO_LOOT), loot(1));
  frames(20);
  QXGameInstructSystem::hidePanel(QXGlobaldef::SYSTEM_INSTRUCT_DECO_LOOT);
  frames(2);
  // Falling is slower than rising: two frames take the panel from 378 to 386, 4 a frame.
  EXPECT_EQ(panel()->y(), 386);
  QXGameInstructSystem::showPanel(info(QXGlobaldef::SYSTEM_INSTRUCT_DECO_LOOT), loot(2));  // still sliding: ignored
  QXGameInstructSystem::showPanel(info(QXGlobaldef::WARRIOR_UPGRADE));
  EXPECT_EQ(panels().size(), 2u);  // one falls while the other rises
  // Long enough for both moves: 17 frames to rise, and 24 more to cover the 94 left between 386
  // and 480 at 4 a frame.
  frames(30);
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_FALSE(QXGameInstructSystem::hasPanel(QXGlobaldef::SYSTEM_INSTRUCT_DECO_LOOT));
  EXPECT_TRUE(QXGameInstructSystem::hasPanel(QXGlobaldef::WARRIOR_UPGRADE));

  // Hiding a type that is not there clears the mark: the next type rises over the resting one.
  QXGameInstructSystem::hidePanel(QXGlobaldef::SYSTEM_INSTRUCT_TRUTH_TREE);
  QXGameInstructSystem::showPanel(info(QXGlobaldef::SYSTEM_INSTRUCT_IMPOSE));
  EXPECT_EQ(panels().size(), 2u);
  // Takes both panels off at once; no frames run before the check.
  QXGameInstructSystem::hidePanels();
  EXPECT_TRUE(panels().empty());
}

TEST_F(InstructPanels, ButtonsOpenTheirScreens) {
  struct Case {
    int type;
    std::string_view screen;  // empty: nothing opens
    // What the screen must have been opened with: an array led by a number, in one case followed
    // by the loot record, or null.
    Value data;
  };
  const Case cases[] = {
      {QXGlobaldef::SYSTEM_INSTRUCT_REFINE_LOOT, ComponentType::COMPONENT_LOOT, Value::array({Value(2), loot(7)})},
      {QXGlobaldef::SYSTEM_INSTRUCT_UPGRADE_LOOT, ComponentType::COMPONENT_LOOT, Value::array({Value(1)})},
      {QXGlobaldef::BATTLE_WARRIOR, ComponentType::COMPONENT_WARRIOR, Value::array({Value(0)})},
      {QXGlobaldef::WARRIOR_UPGRADE, ComponentType::COMPONENT_WARRIOR, Value::array({Value(1)})},
      {QXGlobaldef::WARRIOR_EQUIP, ComponentType::COMPONENT_WARRIOR, Value::array({Value(2)})},
      {QXGlobaldef::EQUIP_UPGRADE, ComponentType::COMPONENT_LOOT, Value::array({Value(0)})},
      {QXGlobaldef::MERGE_SOUL, ComponentType::COMPONENT_LOOT, Value::array({Value(3)})},
      {QXGlobaldef::SYSTEM_INSTRUCT_IMPOSE, ComponentType::COMPONENT_IMPOSE, Value::null()},
      {QXGlobaldef::WARRIOR_CULTIVATE, "", Value::null()},  // only closes the panel
      {QXGlobaldef::SYSTEM_INSTRUCT_TRUTH_TREE, "", Value::null()},  // no such screen class here: logged
  };
  for (const auto& c : cases) {
    // Closes the screen of the previous case, since several cases share a screen id and a leftover
    // one would satisfy the lookup below.
    QXCompomentManager::closeAll();
    settle();
    // The loot record goes in with every type, but only the refine case expects it in the screen's
    // data.
    QXGameInstructSystem::showPanel(info(c.type), loot(7));
    // The button has to be on the stage before it can be clicked. At rest it spans 378 + 66 = 444
    // to 472, while at the start it lies below the 480 edge.
    frames(20);
    ASSERT_NE(panel(), nullptr) << c.type;
    click(*find(*panel(), "btn_func"));
    EXPECT_EQ(panel(), nullptr) << c.type;
    if (c.screen.empty()) continue;
    const auto screen = QXCompomentManager::getComponentById(c.screen);
    ASSERT_NE(screen, nullptr) << c.type;
    EXPECT_EQ(screen->data(), c.data) << c.type;
  }
  // A click elsewhere on a panel only removes it.
  QXCompomentManager::closeAll();
  QXGameInstructSystem::showPanel(info(QXGlobaldef::WARRIOR_UPGRADE));
  frames(20);
  click(*find(*panel(), "txt_description"));
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_WARRIOR));
}

TEST_F(InstructPanels, EnshriningPutsTheLootInTheFirstFreeSlot) {
  struct Case {
    // Entries are loot id, then slot. {1, 0} and {2, 2} leave slot 1 as the first gap, and the
    // last case fills slots 0 to 4.
    std::vector<QXAltarLoot> decorated;
    std::optional<std::size_t> slot;  // where loot 9 goes; none: nothing is sent
  };
  const Case cases[] = {
      {{}, 0},
      {{{1, 0}, {2, 2}}, 1},
      {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 0},
      {{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}}, std::nullopt},
  };
  for (const auto& c : cases) {
    playerItems->decorated = c.decorated;
    // The list is shared by the cases, so it is emptied to make the count below speak for one
    // click.
    playerItems->sent.clear();
    const Value record = loot(9);
    QXGameInstructSystem::showPanel(info(QXGlobaldef::SYSTEM_INSTRUCT_DECO_LOOT), record);
    frames(20);
    click(*find(*panel(), "btn_func"));
    EXPECT_EQ(record["pos"].toInt(), -1);  // the caller's record is left alone
    if (!c.slot) {
      EXPECT_TRUE(playerItems->sent.empty());
      continue;
    }
    ASSERT_EQ(playerItems->sent.size(), 1u);
    // One message carries the whole altar, not just the added loot: the pieces already placed must
    // be sent again in their slots.
    const auto& slots = playerItems->sent[0];
    ASSERT_TRUE(slots[*c.slot]);
    EXPECT_EQ(slots[*c.slot]->lootId, 9);
    EXPECT_EQ(slots[*c.slot]->pos, static_cast<std::int32_t>(*c.slot));
    for (const auto& d : c.decorated) EXPECT_EQ(slots[static_cast<std::size_t>(d.pos)]->lootId, d.lootId);
  }
}

TEST_F(InstructPanels, OnALargerDeviceScreenThePanelSitsInItsCorner) {
  // The resize comes after init() in the fixture, so the panel must take the stage size when it is
  // shown rather than keep the earlier one.
  stage->resize(1280, 720);
  QXGameInstructSystem::showPanel(info(QXGlobaldef::WARRIOR_UPGRADE));
  frames(20);
  Node* p = panel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x(), 980);
  EXPECT_EQ(p->width(), 300);
  // The rest line is 720 - 100 = 620. Steps of 6 may overshoot it by less than 6, and from 720 the
  // 17th step lands on 618.
  EXPECT_LE(p->y(), 620);
  EXPECT_GT(p->y(), 614);
}

}  // namespace
