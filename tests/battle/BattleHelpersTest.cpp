/*
 * Checks the shared battle helpers on an open fixture battle: attacks on monster lists and ranges,
 * explosions, layer choice, tollgate data, the battle context's life, scene disposal and the layer
 * shake. Monsters and an attacker that only record their calls write to one log, so targets, order
 * and arguments are compared as plain strings. Several helpers read or change process-wide session
 * state, so cases set that state first and depend on the order of their steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattleSession.h"
#include "battle/objects/QXAttacker.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "core/QXGlobaldef.h"
#include "core/QXDeviceClock.h"
#include "core/QXSession.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/battle/BattleFixture.h"

namespace {

namespace G = QXGlobalFunction;
using battletest::classes;
using runtime::display::Point;

// A monster that logs its hits.
class HitMonster final : public QXMonster {
 public:
  // The log is borrowed, so hurt must not run once the fixture's vector is gone.
  HitMonster(std::string tag, std::vector<std::string>& log) : QXMonster(nullptr), tag_(std::move(tag)), log_(&log) {}
  // The base hurt is not called, so a hit costs no HP and cannot kill a monster halfway through a
  // list. An entry reads tag:user:damage:armorIgnore, as in a:u1:42:3:crit, with the damage cut to
  // an integer.
  void hurt(QXAttacker*, const std::string& userID, double damage, std::int32_t armorIgnore, bool crit) override {
    log_->push_back(tag_ + ":" + userID + ":" + std::to_string(static_cast<int>(damage)) + ":" +
                    std::to_string(armorIgnore) + (crit ? ":crit" : ""));
  }

 private:
  std::string tag_;
  std::vector<std::string>* log_;
};

class LoggingAttacker final : public QXAttacker {
 public:
  explicit LoggingAttacker(std::vector<std::string>& log) : log_(&log) {}
  // Left empty, so a helper that passed the whole list at once would leave no entry and fail the
  // comparison.
  void attackSceneObjectList(const std::vector<std::shared_ptr<QXSceneObject>>&, double, std::int32_t) override {}
  // Scene monsters share the name MonsterInScene, so the x of the gravity point is what tells them
  // apart in the log.
  void attackSceneObject(QXSceneObject& object, double value, std::int32_t armorIgnore) override {
    log_->push_back(object.name() + "@" + std::to_string(static_cast<int>(object.getGravityPoint(true).x)) + ":" +
                    std::to_string(static_cast<int>(value)) + ":" + std::to_string(armorIgnore));
  }

 private:
  std::vector<std::string>* log_;
};

// Unit has no logic points and so stands for the defaults, while Boom carries the marks for the
// upper layer and the head position.
const char* const kUnit = R"({ "name": "Unit", "size": [20, 20], "children": [
  { "name": "mc_gravityPoint", "kind": "point", "x": 10, "y": 20 } ] })";
const char* const kBoom = R"({ "name": "Boom", "size": [30, 30], "frames": 3, "children": [
  { "name": "mc_gravityPoint", "kind": "point", "x": 15, "y": 30 },
  { "name": "mc_logic_abovePoint", "kind": "point" }, { "name": "mc_logic_headPoint", "kind": "point" } ] })";

class BattleHelpersTest : public battletest::BattleFixture {
 protected:
  BattleHelpersTest() { addClasses(classes({kUnit, kBoom})); }
  // gx is where the gravity point ends up, not the left edge: Unit has that point at x 10, so for
  // 150 the object is placed at 140. The monster goes into both the scene and its monster list.
  std::shared_ptr<HitMonster> hitMonster(const std::string& tag, double gx) {
    auto m = std::make_shared<HitMonster>(tag, log);
    m->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, cache().createByDefinition("Unit"));
    m->setPosition(gx - 10, 380);
    scene->addSceneObject(m);
    scene->monsterList().push_back(m);
    return m;
  }
  std::vector<std::string> log;
};

// The null entry and the dead b are skipped without ending the pass. The callback and the combo
// count follow real hits, so four entries give 2.
TEST_F(BattleHelpersTest, ListAttacksHitActiveObjectsInOrderAndCountCombos) {
  auto a = hitMonster("a", 100);
  auto b = hitMonster("b", 110);
  auto c = hitMonster("c", 120);
  b->setDead(true);
  std::vector<std::string> hits;
  G::attackMonsterList(nullptr, "u1", {a, nullptr, b, c}, 42, 3,
                       [&](QXSceneObject& o) { hits.push_back(static_cast<HitMonster&>(o).name()); }, true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:u1:42:3:crit", "c:u1:42:3:crit"}));
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 2);
  // An empty list neither raises nor resets the combo count.
  G::attackMonsterList(nullptr, "u1", {}, 42, 3);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 2);
}

// With the centre at 120 and a range of 30, the monster at 150 lies exactly on the edge and is
// still hit, the one at 100 is 20 away, and the one at 400 is out. The log keeps list order,
// although b is nearer than a. The dead centre is not hit itself.
TEST_F(BattleHelpersTest, HurtInRangeGoesThroughTheAttackerInListOrder) {
  hitMonster("a", 150);
  hitMonster("b", 100);
  hitMonster("c", 400);
  auto centre = hitMonster("centre", 120);
  centre->setDead(true);
  LoggingAttacker attacker(log);
  G::hurtMonsterListInRange(attacker, "ignored", *centre, 30, 77);
  EXPECT_EQ(log, (std::vector<std::string>{"MonsterInScene@150:77:0", "MonsterInScene@100:77:0"}));
}

TEST_F(BattleHelpersTest, ExplosionStandsOnTheTargetAndLeavesAfterItsLastFrame) {
  auto target = hitMonster("t", 200);
  target->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, cache().createByDefinition("Unit"));
  G::playExpodeAnimation(target.get(), cache().createByDefinition("Boom"));
  ASSERT_EQ(scene->aboveObjectLayer().numChildren(), 1u) << "logic above point: above the objects";
  const auto* boom = scene->aboveObjectLayer().childAt(0);
  // The clip's own gravity point (15, 30) is laid on the target's head, hence the subtraction
  // below.
  const Point head = target->getHeadPoint(true);  // no head point: the clip's middle
  EXPECT_EQ((Point{boom->x(), boom->y()}), (Point{head.x - 15, head.y - 30}));
  ticks(3);
  EXPECT_EQ(scene->aboveObjectLayer().numChildren(), 0u);
  // A dead target gets no explosion; both layers are summed so that a clip in either one would
  // show.
  target->setDead(true);
  G::playExpodeAnimation(target.get(), cache().createByDefinition("Boom"));
  EXPECT_EQ(scene->aboveObjectLayer().numChildren() + scene->belowObjectLayer().numChildren(), 0u);
}

// The clip's own marks decide: mc_logic_abovePoint selects the upper layer and mc_logic_headPoint
// the head. Without them, or for a null clip in the layer check, the answer is below, and the
// position falls back to the centre.
TEST_F(BattleHelpersTest, LayerAndPositionTypesFromLogicPoints) {
  auto boom = cache().createByDefinition("Boom");
  auto unit = cache().createByDefinition("Unit");
  EXPECT_EQ(G::getSkillFloorType(boom.get()), QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS);
  EXPECT_EQ(G::getSkillFloorType(unit.get()), QXGlobaldef::IN_SCENE_OBJECT_LAYER_BELOW_PIXELS);
  EXPECT_EQ(G::getSkillFloorType(nullptr), QXGlobaldef::IN_SCENE_OBJECT_LAYER_BELOW_PIXELS);
  EXPECT_EQ(G::getSkillPositionType(boom.get()), QXGlobaldef::SKILL_POSITION_TYPE_HEAD);
  EXPECT_EQ(G::getSkillPositionType(unit.get()), QXGlobaldef::SKILL_POSITION_TYPE_CENTER);
}

TEST_F(BattleHelpersTest, QualityScaleAndDefaultBuffPictures) {
  struct Case {
    int quality;
    double scale;
  };
  // Only 2 and 3 have a scale here; 1 and the out-of-range 9 both give 0.
  for (const Case c : {Case{1, 0}, Case{2, 1.5}, Case{3, 4}, Case{9, 0}}) {
    QXSession::gameQuality() = c.quality;
    EXPECT_EQ(G::getGameQualityScaleValue(), c.scale) << c.quality;
  }
  EXPECT_FALSE(G::getDefaultBuffBitmapMovie(7));
  addClasses(classes({R"({ "name": "common.DefaultPoisonBuff", "size": [10, 10] })"}));
  auto poison = G::getDefaultBuffBitmapMovie(9);
  ASSERT_TRUE(poison);
  EXPECT_EQ(G::getDefaultBuffBitmapMovie(9), poison) << "made once and shared";
}

TEST_F(BattleHelpersTest, TollgateMonsterCountAndGuideObstacle) {
  QXTemplateDataManager::init();
  auto* registry = QXTemplateDataManager::instance();
  registry->tollgateMonsterLoader = std::make_shared<QXTextLoader<QXTollgateMonsterTemplate>>(
      tables::TableBytes{"id\ttollgate_id\tmonster_ids\n1\t5\t1,2,3\n2\t5\t4\n3\t6\t9\n4\t5\t\n"}, nullptr);
  // Row 1 lists three monsters and row 2 one; row 4 lists none but still counts as one, giving 5.
  // Row 3 belongs to tollgate 6.
  EXPECT_EQ(G::getTollgateMonsterCount(5), 3 + 1 + 1);
  EXPECT_EQ(G::getTollgateMonsterCount(8), 0);
  registry->tollgateLoader = std::make_shared<QXTextLoader<QXTollgateTemplate>>(
      tables::TableBytes{"tollgate_id\ttype\n6\t1\n7\t1\n"}, nullptr);
  G::setCurrentTollgate(6, "matchingSucceed");
  EXPECT_EQ(BattleSession::currentTollgate(), 6);
  EXPECT_TRUE(G::shouldPlayGuideObstacleAnimation());
  BattleSession::isRandomFight() = true;
  EXPECT_FALSE(G::shouldPlayGuideObstacleAnimation());
  // The flag is shared, so it is cleared before tollgate 7 is tried; otherwise that false could
  // come from the random fight instead of the tollgate.
  BattleSession::isRandomFight() = false;
  G::setCurrentTollgate(7, "test");
  EXPECT_FALSE(G::shouldPlayGuideObstacleAnimation());
}

TEST_F(BattleHelpersTest, BattleContextStartsFreshAndClearsTheSessionAtClose) {
  EXPECT_EQ(QXSession::currentScene(), scene);
  EXPECT_EQ(QXSession::fightRandomSeed(), seed);
  // The fixture's constructor has already opened a battle, so this second open must throw.
  EXPECT_THROW(BattleContext::open(scene, seed), std::logic_error) << "one battle at a time";
  battle_->catnipTick = 40;
  battle_->fireCircle = true;
  WarriorAttackEffect::addAttackCount();
  BattleContext::close();
  EXPECT_FALSE(QXSession::currentScene());
  EXPECT_FALSE(QXSession::fightRandomSeed());
  EXPECT_EQ(BattleContext::find(), nullptr);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 0);
  // battle_ must be pointed at the new context, since the old one was closed above. Reopening also
  // shows that the changed tick and flag do not carry over.
  battle_ = &BattleContext::open(scene, nullptr);
  EXPECT_EQ(battle_->catnipTick, -10000);
  EXPECT_FALSE(battle_->fireCircle);
  EXPECT_EQ(WarriorAttackEffect::attackCount(), 0);
  EXPECT_TRUE(QXSession::fightRandomSeed()) << "a generator even when none is given";
}

// One object is filed in the scene and the monster list, the other only in the tower list, so
// disposal has to reach both routes. The local pointers keep them readable afterwards. The
// fixture's destructor disposes the scene again, so a repeated call must be harmless.
TEST_F(BattleHelpersTest, SceneDisposeEndsEveryObjectOnceAndKeepsThemReadable) {
  auto filed = hitMonster("filed", 100);
  auto listedOnly = std::make_shared<QXTower>("1");
  scene->towerList().push_back(listedOnly);
  scene->dispose();
  EXPECT_TRUE(filed->isDisposed());
  EXPECT_TRUE(listedOnly->isDisposed());
  EXPECT_FALSE(filed->activity());
  EXPECT_EQ(filed->name(), "MonsterInScene") << "still readable";
  EXPECT_TRUE(scene->monsterList().empty());
}

}  // namespace

namespace {

TEST_F(BattleHelpersTest, ShakeJumpsBetweenTwoHeightsThenRestsAndReturns) {
  QXDeviceClock::use(clock_);
  auto layer = std::make_shared<runtime::display::Group>();
  // Starting at 100 instead of 0 shows that the offsets are relative and that the layer returns to
  // its own height.
  layer->setY(100);
  G::shake(layer, 200, 1);
  std::vector<double> ys;
  for (int i = 0; i < 6; ++i) {
    loop_.advance(80);
    ys.push_back(layer->y());
  }
  // The heights are compared exactly, without a tolerance, one sample per 80 ms step: 91.4, 94.2,
  // 99.1, then 100 for good.
  EXPECT_EQ(ys, (std::vector<double>{100 - 8.6, 100 - 5.8, 100 - 0.9, 100, 100, 100}));
}

}  // namespace
