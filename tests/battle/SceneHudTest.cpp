// The scene's HUD parts on the shipped skin ("Battle", "TowerCompoments",
// "TowerShootRange"): the warrior circle's masks and costs, the bottom list's
// states, the range circle's timer and the information panel's texts.
#include <gtest/gtest.h>

#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXBullet.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include <iostream>

#include "battle/scene/UserOperation.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "runtime/display/Button.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "tests/battle/SceneWavesFixture.h"
#include "tests/support/TestPicture.h"

namespace {

namespace amf = runtime::amf;
using runtime::display::Button;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

// Each test sets up what it needs, then calls `start`, because the constructor fills in the
// tables, formulas and `params` without building a scene. That gap lets a test replace a wave row
// or a formula first. `hud()` and `cell` go through `scene`, so they work only after `start`.
class SceneHudTest : public battletest::SceneWavesFixture {
 protected:
  SceneHudTest() {
    QXSession::localUserID() = "10001";
    auto& registry = *QXTemplateDataManager::instance();
    // Three warriors are enough to check the ordering: one has quality 5, and the other two share
    // quality 2, so a sort that swaps equals would show up.
    registry.warriorLoader = std::make_shared<QXTextLoader<QXWarriorTemplate>>(
        tables::TableBytes{"warrior_id\tname\tskill_id\tcost\tquality\tbullet_speed\n10001\t小红帽\t0\t50\t2\t250\n"
                           "10002\t白雪公主\t0\t80\t5\t250\n10003\t樵夫\t0\t30\t2\t250\n"},
        nullptr);
    registry.warriorSkinLoader = std::make_shared<QXTextLoader<QXWarriorSkinTemplate>>(
        tables::TableBytes{"id\tassets_id\ttype_size\twarrior_id\n1\t10001\t1\t10001\n2\t10002\t1\t10002\n"
                           "3\t10003\t1\t10003\n"},
        nullptr);
    // The lambda reads `shootMs` and `shootRangeValue` through `this` on each call, so a test may
    // change them after construction. The runner outlives the fixture unless it is cleared, which
    // the destructor does.
    QXRecordFormula::setRunner([this](std::string_view name, std::span<const formula::Arg> args) {
      if (name == "battle_energy_cost") {
        // The placement cost grows with the number of the same warrior: 100 for none, 120 for two.
        // Without that argument the call falls through to the flat 100 at the end.
        for (const auto& a : args)
          if (a.key == "same_warrior_num") return 100 + 10 * a.value;
      }
      // This is where the 200 expected as the star-up cost in the list entries and over the tower
      // comes from.
      if (name == "kiss_cost") return 200.0;
      if (name == "warrior_battle_speed") return shootMs;
      if (name == "warrior_battle_attack") return 40.0;
      if (name == "warrior_attack_range") return shootRangeValue;
      return 100.0;
    });
    records = std::make_shared<QXBattleWarriorInfoManager>();
    for (int i = 0; i < 3; ++i) {
      // The loop counter ties the ids together: warrior 10001 has user warrior id 501, 10002 has
      // 502 and 10003 has 503. The tests use these numbers directly, for example 502 as the key
      // into the count maps.
      auto w = QXBattleWarriorInfo::createBattleWarriorInfo(
          amf::Value::object({{"warriorId", amf::Value(10001 + i)}, {"userWarriorId", amf::Value(501 + i)},
                              {"lvl", amf::Value(1)}}),
          amf::Value::array({}));
      warriors.push_back(w);
      records->add("10001", w);
    }
    params.battleWarriorInfos = records;
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
    addClasses(battletest::readSourceFile("content/bundles/battle.json"));
  }
  // Replaces the runner with an empty one, since the installed lambda points at this object and
  // must not be called once it is gone.
  ~SceneHudTest() override { QXRecordFormula::setRunner({}); }

  // The long default wait keeps the waves away while the HUD is checked; the battle picture passes
  // 2000 to get monsters. The scene has to be built before its HUD can take the clip, and the clip
  // is attached before play begins, so the first ticks already run with the UI in place.
  void start(double delay = 600000) {
    build(delay);
    ui = instance("Battle");
    scene->hud().setBattleUI(ui);
    EXPECT_EQ(scene->getBattleUI(), ui.get());
    scene->playGame();
    runTo(5);
  }
  QXSceneHud& hud() { return scene->hud(); }
  // Gives null when the child is missing or is not a Group. The parent itself is dereferenced, so
  // a nested lookup needs each outer clip to exist.
  Group* at(Group* parent, const std::string& name) { return dynamic_cast<Group*>(parent->childByName(name)); }
  Group* icon(int i) { return at(at(ui.get(), "mc_warrior_circle"), "mc_warrior_icon_" + std::to_string(i)); }
  Group* entry(int i) {
    return at(at(at(ui.get(), "mc_bottom"), "mc_towerList"), "mc_tower_" + std::to_string(i));
  }
  // A missing box gives "?", which fails a comparison readably instead of crashing. For an HTML
  // box the markup is returned, so a cost shown in red is compared together with its font tag.
  static std::string text(Group* parent, const std::string& name) {
    auto* box = dynamic_cast<TextBox*>(parent->childByName(name));
    if (!box) return "?";
    return box->isHtml() ? box->htmlText() : box->text();
  }
  // A missing child counts as not visible, so an expectation of false also passes when the skin
  // has no such child.
  static bool visible(Group* parent, const std::string& name) {
    Node* node = parent->childByName(name);
    return node && node->visible();
  }
  static std::string frame(Group* parent, const std::string& name) {
    auto* clip = dynamic_cast<Clip*>(parent->childByName(name));
    return clip ? std::string(clip->currentFrameLabel()) : "?";
  }
  QXGrid* cell(int r, int c) { return scene->battleMapData()->getGridAt(r, c).get(); }
  // A placed tower of warrior i on the cell, joined.
  std::shared_ptr<QXTower> place(int i, int r, int c) {
    // The tower is read from the cell nine battle ticks after it was asked for, to give it time to
    // join. A failed placement is recorded here without leaving the function, because the fatal
    // gtest checks need a void one; callers therefore assert the returned pointer.
    EXPECT_TRUE(scene->addTower(cell(r, c), warriors[i].get()));
    runTo(tick() + 9);
    return cell(r, c)->tower;
  }

  // 1375 ms is chosen for its text: 1.375 seconds has one digit more than the panel shows, so the
  // test sees whether it is cut or rounded.
  double shootMs = 1375;
  double shootRangeValue = 90;
  std::shared_ptr<QXBattleWarriorInfoManager> records;
  std::vector<std::shared_ptr<QXBattleWarriorInfo>> warriors;
  std::shared_ptr<Clip> ui;
};

TEST_F(SceneHudTest, CircleIconsShowQualityCostsAndMasks) {
  start();
  // By quality, highest first; equal qualities keep their order.
  EXPECT_EQ(hud().circleWarrior(0), warriors[1].get());
  EXPECT_EQ(hud().circleWarrior(1), warriors[0].get());
  EXPECT_EQ(hud().circleWarrior(2), warriors[2].get());
  EXPECT_EQ(frame(icon(0), "mc_quality_circle"), "frame_gold");
  EXPECT_EQ(frame(icon(1), "mc_quality_circle"), "frame_green");
  // Three warriors fill the first three of the eight slots, so slots 3 to 7 must look empty and
  // refuse clicks.
  for (int i = 3; i < 8; ++i) {
    EXPECT_EQ(frame(icon(i), "mc_quality_circle"), "frame_wood") << i;
    EXPECT_FALSE(visible(icon(i), "mc_loader")) << i;
    EXPECT_FALSE(visible(icon(i), "mc_flash")) << i;
    EXPECT_FALSE(hud().circleIconClickable(i)) << i;
  }
  EXPECT_FALSE(ui->childByName("mc_warrior_circle")->visible()) << "hidden at set-up";

  struct Case {
    const char* what;
    int energy, reserved, placed, pending;
    const char* food;
    bool masked, flash;
  };
  // Icon 0 is the quality 5 warrior, user warrior id 502. One placed and one pending give 100 + 10
  // * 2 = 120. With 950 of 1000 reserved, 50 is left, less than 100, so the cost turns red and the
  // mask appears. 150 less 50 leaves exactly 100, which still buys.
  for (const Case& c : {Case{"affordable", 1000, 0, 0, 0, "100", false, true},
                        Case{"pending counts in the cost", 1000, 0, 1, 1, "120", false, true},
                        Case{"the energy shown is energy minus reservations", 1000, 950, 0, 0,
                             "<font color='#FF0000'>100</font>", true, true},
                        Case{"exactly enough", 150, 50, 0, 0, "100", false, true},
                        Case{"five placed: empty and masked", 100000, 0, 5, 0, "", true, false}}) {
    // Each case writes all four values, so nothing carries over from the case before. They go
    // straight into the battle data, which is why the HUD is told to refresh before anything is
    // read.
    BattleData& d = scene->battleSceneData();
    d.fightPowerData.setValue(c.energy);
    scene->setPreCostPower(c.reserved);
    d.warriorCountMap[502] = c.placed;
    d.preWarriorCountMap[502] = c.pending;
    hud().enabledTowerList();
    EXPECT_EQ(text(icon(0), "txt_food"), c.food) << c.what;
    EXPECT_EQ(visible(icon(0), "mc_mask"), c.masked) << c.what;
    EXPECT_EQ(visible(icon(0), "mc_flash"), c.flash) << c.what;
    EXPECT_EQ(hud().circleIconClickable(0), !c.masked) << c.what;
  }
  // A masked icon ignores clicks and the circle stays open.
  scene->battleSceneData().warriorCountMap.clear();
  scene->battleSceneData().preWarriorCountMap.clear();
  scene->setPreCostPower(0);
  // 50 is below the cost of 100, so icon 0 is masked again before the clicks.
  scene->battleSceneData().fightPowerData.setValue(50);
  hud().enabledTowerList();
  hud().showWarrorCircle(300, 200, scene->battleMapData()->getGridAt(0, 1));
  const auto queued = scene->userOperations().size();
  // Slot 0 is masked and slot 5 has no warrior; neither click may queue an operation.
  hud().onWarriorCircleClick(0);
  hud().onWarriorCircleClick(5);
  EXPECT_EQ(scene->userOperations().size(), queued);
  EXPECT_TRUE(ui->childByName("mc_warrior_circle")->visible());
  EXPECT_DOUBLE_EQ(ui->childByName("mc_warrior_circle")->x(), 300);
  // An affordable icon asks for the placement on the remembered cell and closes the circle.
  scene->battleSceneData().fightPowerData.setValue(1000);
  hud().enabledTowerList();
  hud().onWarriorCircleClick(0);
  EXPECT_EQ(scene->userOperations().size(), queued + 1);
  EXPECT_FALSE(ui->childByName("mc_warrior_circle")->visible());
  // No tick runs between the click and this check, so the tower must stand on the cell as soon as
  // the click returns, while its operation is still counted in the queue.
  ASSERT_TRUE(cell(0, 1)->tower);
  EXPECT_EQ(cell(0, 1)->tower->getBattleWarriorInfo(), warriors[1]);
}

TEST_F(SceneHudTest, BottomListEntriesFollowTheirTowersAndTheRawEnergy) {
  start();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(entry(i)->visible()) << "empty until the first tower joins";
  // Warriors 0 and 2 are placed and warrior 1 is left out, so entries are shown to be filled in
  // order of joining and not by warrior index: 10003 gets entry 1, and 10002 has no clip.
  auto first = place(0, 0, 1);
  auto second = place(2, 1, 1);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(entry(0)->visible());
  EXPECT_TRUE(entry(1)->visible());
  EXPECT_FALSE(entry(2)->visible());
  EXPECT_EQ(hud().getTowerClip(10003), entry(1));
  EXPECT_EQ(hud().getTowerClip(10002), nullptr);

  struct Case {
    const char* what;
    int energy, reserved, star;
    const char* cost;
    bool arrow, enabled, masked;
    const char* level;
  };
  // Unlike the circle, this list compares the whole energy with the cost: 250 with 200 reserved
  // still affords 200, though only 50 is unreserved. Star 6 shows MAX and stays disabled even with
  // 100000 energy.
  for (const Case& c : {Case{"affordable", 1000, 0, 1, "200", true, true, false, "frame_1"},
                        Case{"reservations are not deducted", 250, 200, 2, "200", true, true, false, "frame_2"},
                        Case{"too dear", 150, 0, 3, "<font color='#FF0000'>200</font>", false, false, true, "frame_3"},
                        Case{"star 6", 100000, 0, 6, "<font color='#FF0000'>MAX</font>", false, false, true, "frame_6"}}) {
    scene->battleSceneData().fightPowerData.setValue(c.energy);
    scene->setPreCostPower(c.reserved);
    first->setStarLevel(c.star);
    hud().enabledTowerList();
    EXPECT_EQ(text(entry(0), "txt_food_cost"), c.cost) << c.what;
    EXPECT_EQ(visible(entry(0), "mc_arrow"), c.arrow) << c.what;
    EXPECT_EQ(visible(entry(0), "mc_enabled"), c.masked) << c.what;
    EXPECT_EQ(dynamic_cast<Button*>(entry(0)->childByName("btn_tower"))->enabled(), c.enabled) << c.what;
    EXPECT_EQ(frame(entry(0), "mc_level"), c.level) << c.what;
    auto* arrow = at(entry(0), "mc_arrow");
    EXPECT_EQ(dynamic_cast<Clip*>(arrow->childByName("mc_level_up"))->isPlaying(), c.arrow) << c.what;
  }
  // A tower no longer placed keeps its entry on frame_1 with no arrow, its button enabled.
  first->setStarLevel(1);
  // The tower is taken straight out of the scene's list, so the refresh alone has to notice that
  // it is gone. `first` still holds the tower, so it stays alive after the erase.
  auto& placed = const_cast<std::vector<std::shared_ptr<QXTower>>&>(scene->sceneTowerList());
  std::erase(placed, first);
  hud().enabledTowerList();
  EXPECT_TRUE(entry(0)->visible());
  EXPECT_FALSE(visible(entry(0), "mc_arrow"));
  EXPECT_EQ(frame(entry(0), "mc_level"), "frame_1");
  EXPECT_TRUE(dynamic_cast<Button*>(entry(0)->childByName("btn_tower"))->enabled());
}

TEST_F(SceneHudTest, TheRangeCircleHidesThirtyInterfaceTicksAfterItWasLastShown) {
  start();
  auto t = place(0, 0, 1);
  ASSERT_TRUE(t);
  t->select(true);
  Clip* range = hud().shootRange();
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(range->visible());
  EXPECT_EQ(range->currentFrameLabel(), "frame_enable");
  EXPECT_DOUBLE_EQ(range->width(), 180) << "twice the shown range";
  // The circle is centred on the tower's gravity point: its left edge lies one range, 90, to the
  // left, which is half of the width of 180.
  const auto gravity = t->getGravityPoint(true);
  EXPECT_DOUBLE_EQ(range->x(), gravity.x - 90);
  EXPECT_EQ(scene->childIndex(*range), scene->childIndex(scene->sceneObjectContainer()) + 1)
      << "just above the scene objects";
  ticks(20);
  hud().showTowerShootRange(*t);  // shown again: the wait starts again
  // This brings the total to 49 ticks since the selection, well past 30, so the circle can still
  // be visible only if the second showing restarted the wait. One more tick completes thirty from
  // that showing.
  ticks(29);
  EXPECT_TRUE(range->visible());
  ticks(1);
  EXPECT_FALSE(range->visible());
  // Deselection hides it at once.
  hud().showTowerShootRange(*t);
  t->select(false);
  EXPECT_FALSE(range->visible());
  // Running past the thirty ticks makes sure the wait left over from the last showing does not
  // bring the circle back.
  ticks(40);
  EXPECT_FALSE(range->visible());
}

TEST_F(SceneHudTest, TheInformationPanelShowsTheSelectedTowerAndFallsBack) {
  // These calls need no scene, so they come before `start`. Milliseconds become seconds, surplus
  // digits are dropped and trailing zeros are left out: 1375 gives 1.37 and not 1.38, 1000 gives
  // 1, and 12345 keeps one decimal as 12.3.
  EXPECT_EQ(QXSceneHud::shootSpeedText(1375), "1.37");
  EXPECT_EQ(QXSceneHud::shootSpeedText(1250), "1.25");
  EXPECT_EQ(QXSceneHud::shootSpeedText(800), "0.8");
  EXPECT_EQ(QXSceneHud::shootSpeedText(1000), "1");
  EXPECT_EQ(QXSceneHud::shootSpeedText(12345), "12.3");
  start();
  auto* panel = at(at(ui.get(), "mc_bottom"), "mc_fightInfo");
  EXPECT_EQ(dynamic_cast<Clip*>(panel)->currentFrameLabel(), "frame_obstacle") << "obstacles may be placed";
  // The 3 is the `obstacle_num` that `build` puts into the tollgate.
  EXPECT_EQ(text(panel, "txt_obstacleNum"), "3");
  auto t = place(0, 0, 1);
  ASSERT_TRUE(t);
  // The scene has to know the selected object, since `unSelectSceneObject` below takes no argument
  // and must find this tower to deselect it.
  scene->setSelectSceneObject(t.get());
  t->select(true);
  hud().updateWarriorInfo(*t);  // the module shows a tower it selected
  EXPECT_EQ(dynamic_cast<Clip*>(panel)->currentFrameLabel(), "frame_warrior_info");
  EXPECT_EQ(text(panel, "txt_warriorSpeed"), "1.37");
  EXPECT_EQ(text(panel, "txt_warriorAttack"), "40");
  EXPECT_EQ(text(panel, "txt_warriorShootRange"), "90");
  EXPECT_EQ(text(panel, "txt_name"), "小红帽");
  EXPECT_EQ(text(panel, "txt_level"), "1");
  EXPECT_FALSE(visible(panel, "mc_damageStatistics")) << "not the test platform";
  // The tower parts: star-up cost and refund, over and under the tower.
  Clip* parts = hud().towerCompoments();
  ASSERT_NE(parts, nullptr);
  EXPECT_TRUE(parts->visible());
  EXPECT_EQ(hud().getCurrentClickTower(), t.get());
  auto* levelUp = at(parts, "mc_levelUp");
  EXPECT_EQ(frame(parts, "mc_levelUp"), "frame_levelUp");
  EXPECT_EQ(text(levelUp, "txt_starLevelUpFood"), "200");
  EXPECT_FALSE(visible(parts, "btn_moveTower")) << "not a trials fight";
  // Deselection: back to the obstacles, the parts hidden.
  scene->unSelectSceneObject();
  EXPECT_EQ(dynamic_cast<Clip*>(panel)->currentFrameLabel(), "frame_obstacle");
  EXPECT_FALSE(parts->visible());
  // Friend help once monsters are born, and it stays.
  hud().updateFriendHelpInfo();
  // An obstacle update after friend help must not switch the panel back.
  hud().updateObstacleInfo();
  EXPECT_EQ(dynamic_cast<Clip*>(panel)->currentFrameLabel(), "frame_friendHelpInfo");
}

// The parts over a selected tower are shown with it: the star-up button and
// its cost above, the refund below; the star-up button greys while the energy
// does not reach the cost and comes back as soon as it does.
TEST_F(SceneHudTest, TheTowerPartsShowWithTheTowerAndGreyTheStarUpWithoutEnergy) {
  start();
  auto t = place(0, 0, 1);
  ASSERT_TRUE(t);
  t->select(true);
  Clip* parts = hud().towerCompoments();
  ASSERT_NE(parts, nullptr);
  EXPECT_TRUE(visible(parts, "mc_levelUp"));
  EXPECT_TRUE(visible(parts, "mc_remove"));
  // The expected refund is asked of the tower itself, so this checks that the HUD shows the
  // tower's figure, not how the figure is computed.
  EXPECT_EQ(text(at(parts, "mc_remove"), "txt_removeFood"), std::to_string(t->getTowerRemoveReturnFood()));
  auto& starUp = dynamic_cast<Button&>(*at(parts, "mc_levelUp")->childByName("btn_starLevelUp"));
  const std::int32_t cost = t->getUpToTargetLevelCost(t->getCurrentStarLevel() + 1);
  struct Case {
    std::int32_t energy;
    bool enabled;
  };
  // The cases step over the boundary in both directions: one short of the cost is disabled, the
  // exact cost is enabled, zero disables again and a surplus enables again. With a cost of 200
  // that is 199, 200, 0 and 250.
  for (const Case c : {Case{cost - 1, false}, Case{cost, true}, Case{0, false}, Case{cost + 50, true}}) {
    scene->battleSceneData().fightPowerData.setValue(c.energy);
    scene->updateFood();  // as every energy change does
    EXPECT_EQ(starUp.enabled(), c.enabled) << "energy " << c.energy << " for a cost of " << cost;
    EXPECT_EQ(starUp.filters().empty(), c.enabled) << "greyed while it cannot be used";
  }
  EXPECT_EQ(frame(parts, "mc_levelUp"), "frame_levelUp");
  // At the top star the part offers no star-up, whatever the energy.
  t->setStarLevel(t->getMaxStarLevel());
  scene->battleSceneData().fightPowerData.setValue(100000);
  scene->updateFood();
  EXPECT_EQ(frame(parts, "mc_levelUp"), "frame_maxLevel");
  // The button may be absent from this frame or merely hidden; both count as no star-up offered.
  const auto* shown = at(parts, "mc_levelUp")->childByName("btn_starLevelUp");
  EXPECT_TRUE(shown == nullptr || !shown->visible()) << "no star-up button at the top star";
  EXPECT_EQ(text(at(parts, "mc_levelUp"), "txt_max"), "MAX");
}

// A battle in progress drawn headless with the shipped art: the map's cells
// drawn under the scene, two towers shooting at a wave of slimes, the HUD with
// its bottom list, information panel, combo meter and a selected tower's
// range circle. Written to battle_hud.png for a person to look at.
TEST_F(SceneHudTest, ABattleInProgressWithItsHud) {
  for (const char* bundle : {"common", "tower_10001", "tower_10002", "monster_13001", "uiPictures"})
    addClasses(battletest::readSourceFile(std::string("content/bundles/") + bundle + ".json"));
  // The session keeps a plain pointer to the fixture's own `space_`, so it is set back to null at
  // the end of the test.
  QXSession::commonLoaderContext() = &space_;
  cache().setRasterising(true);
  // Faster shots and a longer range than the defaults make it likelier that several bullets are in
  // flight at the same moment.
  shootMs = 600;
  shootRangeValue = 160;
  params.monsterBornTemplates = {row(1, 101, "13001,13001,13001,13001,13001,13001,", 900, 0, 1000),
                                 row(1, 102, "13001,13001,13001,13001,", 1300, 0, 0)};
  // Slimes that live long enough to be seen under fire.
  auto fixtureFormulas = params.formulas;
  // The previous formulas are copied into the lambda by value. Calling `params.formulas` from
  // inside it would call the lambda itself without end.
  params.formulas = [fixtureFormulas](std::string_view name, const FormulaArgs& args) {
    return name == "monster_hp" ? 4000.0 : fixtureFormulas(name, args);
  };
  start(2000);
  scene->setPosition(330, 70);
  auto stage = runtime::display::Stage::make();
  // The cells under the scene (the map picture is not part of the sample content).
  auto ground = std::make_shared<Group>();
  ground->graphics().beginFill(0x203018);
  ground->graphics().drawRect(0, 0, 800, 480);
  ground->graphics().endFill();
  // Later children are drawn over earlier ones, so the order is ground, scene, then HUD.
  stage->application().addChild(ground);
  stage->application().addChild(scene);
  stage->application().addChild(ui);
  // The monster tip shows on demand (not this HUD's part); the box display has left a fight that is not random.
  ui->childByName("mc_monsterTip")->setVisible(false);
  EXPECT_EQ(ui->childByName("mc_jew_box"), nullptr);
  // Free cells are collected row by row, so the first and the last lie far apart on the map. At
  // least two are needed, or both towers would be sent to the same cell.
  std::vector<std::pair<int, int>> free;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      if (cell(r, c)->canCreateTower()) free.emplace_back(r, c);
  ASSERT_GE(free.size(), 2u);
  auto first = place(1, free.front().first, free.front().second);
  auto second = place(0, free.back().first, free.back().second);
  ASSERT_TRUE(first && second);
  // Tower bullets fly on the layer above the objects.
  const auto bulletsInTheAir = [&] {
    std::size_t n = 0;
    for (std::size_t i = 0; i < scene->aboveObjectLayer().numChildren(); ++i)
      n += dynamic_cast<QXBullet*>(scene->aboveObjectLayer().childAt(i)) != nullptr;
    return n;
  };
  // Run until shots are in the air at monsters on their way.
  for (int t = 0; t < 600; ++t) {
    ticks(1);
    if (bulletsInTheAir() >= 2 && scene->monsterList().size() >= 3 &&
        WarriorAttackEffect::attackCount() > 0)
      break;
  }
  EXPECT_GE(bulletsInTheAir(), 2u);
  EXPECT_GE(scene->monsterList().size(), 3u);
  // The tower is selected after the long wait because the range circle hides itself after thirty
  // interface ticks. No tick runs from here to the drawing, so the circle is still in the picture.
  scene->setSelectSceneObject(first.get());
  first->select(true);
  hud().updateWarriorInfo(*first);
  hud().enabledTowerList();
  EXPECT_TRUE(hud().shootRange()->visible());
  auto cells = std::make_shared<Group>();
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      QXGrid* g = cell(r, c);
      const auto p = scene->battleMapData()->getGridPoint(r, c);
      // Roads, cells that can take a tower now and the remaining cells each get their own colour.
      cells->graphics().beginFill(g->isRoad() ? 0x8a7450 : g->canCreateTower() ? 0x3c6a34 : 0x2c4a2a);
      cells->graphics().drawRect(p.x - 20, p.y + 4, 40, 16);
      cells->graphics().endFill();
    }
  // Index 0 puts the cells beneath the scene's other children, so towers and monsters are drawn
  // over them.
  scene->addChildAt(cells, 0);
  runtime::render::Canvas canvas(800, 480);
  runtime::render::Renderer().renderStage(*stage, canvas, runtime::render::Quality::High);
  const auto path = testsupport::testPicturePath("battle_hud.png");
  EXPECT_TRUE(canvas.writePng(path.string()));
  std::cout << "screenshot: " << path << " combo " << WarriorAttackEffect::attackCount() << "\n";
  QXSession::commonLoaderContext() = nullptr;
}

}  // namespace
