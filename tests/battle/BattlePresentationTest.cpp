// What the battle draws without changing its course: a tower's picture before
// its first tick, bullets centred on their origin, beams laid from the shooter
// to its aim, and the effect tags that read the warrior formula's kept plain
// value instead of asking it every tick.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/objects/FrameBitmapData.h"
#include "battle/objects/QXShootLine.h"
#include "tests/battle/TowerFixture.h"

namespace {

class BattlePresentationTest : public battletest::TowerFixture {
 protected:
  BattlePresentationTest() {
    std::string beamTower = figure(10001);
    beamTower.insert(beamTower.size() - 3, R"(, { "name": "line_bullet", "class": "L_ray" })");
    addClasses(battletest::classes({
        beamTower,
        battletest::clipClass("L_ray", 2, 8, 16,
                              R"(, { "name": "mc_startPoint", "kind": "point", "x": 4, "y": 0 })"
                              R"(, { "name": "mc_endPoint", "kind": "point", "x": 4, "y": 16 })"),
        battletest::clipClass("B_square", 2, 10, 10, R"(, { "name": "mc_activePoint", "kind": "point", "x": 9, "y": 5 })"),
        battletest::clipClass("B_long", 2, 31, 14, R"(, { "name": "mc_activePoint", "kind": "point", "x": 30, "y": 7 })"),
        R"({ "name": "bullet_10001", "size": [10, 10], "children": [ { "name": "bullet", "class": "B_square" } ] })",
        R"({ "name": "bullet_10002", "size": [31, 14], "children": [ { "name": "bullet", "class": "B_long" } ] })",
        R"({ "name": "mc_speed_tag", "size": [10, 10] })",
        R"({ "name": "mc_attack_tag", "size": [10, 10] })",
    }));
  }
  std::size_t callsNow(const std::string& name) const { return callsOf(name).size(); }
};

TEST_F(BattlePresentationTest, ATowerShowsItsFirstFrameBeforeItsFirstTickWithoutSteppingIt) {
  auto t = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  ASSERT_NE(t->getCurrentFrame(), nullptr) << "no picture before the first tick";
  EXPECT_EQ(t->getCurrentMovieName(), "s_br");
  EXPECT_EQ(t->getFrame("s_br"), 0) << "showing the frame does not step the clip";
  EXPECT_GT(t->getPixelsWidth(), 0);
  t->playAinmation();
  EXPECT_EQ(t->getFrame("s_br"), 1) << "the first tick still shows frame 0 and steps to 1";
}

TEST_F(BattlePresentationTest, ABulletsPictureIsCentredOnItsOrigin) {
  struct Case {
    int source;
    runtime::display::Point holder;  // (-w/2, -h/2), cut to whole pixels
  };
  for (const Case c : {Case{10001, {-5, -5}}, Case{10002, {-15, -7}}}) {
    auto target = std::make_shared<battletest::TestMonster>(std::make_shared<QXMonsterTemplate>());
    target->setPosition(300, 50);
    scene->addSceneObject(target, 50);
    auto b = std::make_shared<QXBullet>(hooks, nullptr, "bullet_", c.source, target, 400);
    b->shoot("7", 10, {100, 50});
    EXPECT_EQ(b->innerSprite().x(), c.holder.x) << c.source;
    EXPECT_EQ(b->innerSprite().y(), c.holder.y) << c.source;
    EXPECT_NE(b->getCurrentFrame(), nullptr) << c.source << ": drawn at its launch";
    EXPECT_EQ(b->rotation(), 0) << "flies straight at the target";
  }
}

TEST_F(BattlePresentationTest, AnEffectTagDoesNotAskItsFormulaEveryTick) {
  struct Case {
    const char* formula;
    void (QXTower::*add)(std::int32_t);
  };
  for (const Case c : {Case{"warrior_battle_speed", &QXTower::addSpeedEffect},
                       Case{"warrior_battle_attack", &QXTower::addAttackEffect}}) {
    auto t = tower(100, 100);
    (t.get()->*c.add)(20);
    if (c.add == &QXTower::addAttackEffect) t->showAttackAddEffect();
    ticks(1);  // the tag's first check
    const std::size_t before = callsNow(c.formula);
    ticks(3);
    // The tag compares the tower's own value with the plain one, which the
    // record keeps: no call while nothing changes (alternating reads of the
    // two missed the record's memo and asked twice a tick).
    EXPECT_EQ(callsNow(c.formula) - before, 0u) << c.formula;
    // A changed effect: one call each for the tower's own value and the
    // plain one at the next check, then none again while nothing changes.
    const std::size_t changed = callsNow(c.formula);
    (t.get()->*c.add)(10);
    ticks(1);
    EXPECT_EQ(callsNow(c.formula) - changed, 2u) << c.formula;
    const std::size_t settled = callsNow(c.formula);
    ticks(3);
    EXPECT_EQ(callsNow(c.formula) - settled, 0u) << c.formula;
  }
}

}  // namespace

namespace {

TEST_F(BattlePresentationTest, ABeamIsLaidFromTheShooterToItsLiveAimEveryTick) {
  auto t = tower(100, 100);
  scene->towerList().push_back(t);
  auto aim = monster(160, 160, 26);
  for (now = 100; now <= 106 && !t->getCurrentAimMonster(); ++now) t->update(now);
  ASSERT_EQ(t->getCurrentAimMonster(), aim);
  auto& layer = scene->shootLineLayer();
  scene->drawTowerShootLine(now);
  scene->drawTowerShootLine(now + 1);  // laid again, not stacked
  ASSERT_EQ(layer.numChildren(), 1u);
  const auto& line = t->createShootLine();
  ASSERT_TRUE(line);
  const auto from = *t->getShootPoint();
  EXPECT_EQ((runtime::display::Point{line->x(), line->y()}), from) << "from the shoot point";
  const auto to = aim->getCenterPoint(true);
  const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::acos(-1.0);
  EXPECT_EQ(line->angle(), static_cast<std::int32_t>(degrees + 270)) << "turned towards the aim";
  EXPECT_GT(line->maskHeight(), 0);

  aim->setDead(true);
  scene->drawTowerShootLine(now + 2);
  EXPECT_EQ(layer.numChildren(), 0u) << "no beam to a dead aim";
}

}  // namespace
