/*
 * Checks the battle's target queries: range searches over the scene, picks by road order,
 * distance, strength, HP or chance, and the angle and distance helpers. The tests place monsters
 * and towers by gravity point through two builders, which file them in the scene's strips as well
 * as in its plain lists. Both are needed, because some queries walk the strips while others read
 * and even reorder the lists. Results are compared as pointers in exact order, and the random
 * picks also by how many draws they take from the battle's seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/GameConst.h"
#include "tests/battle/BattleFixture.h"

namespace {

namespace G = QXGlobalFunction;
using battletest::classes;
using battletest::TestMonster;
using runtime::display::Point;

// Gravity point 10 right of and 20 below the object's origin.
const char* const kTargetingUnit = R"({ "name": "Unit", "size": [20, 20], "children": [
  { "name": "mc_gravityPoint", "kind": "point", "x": 10, "y": 20 } ] })";

class TargetingTest : public battletest::BattleFixture {
 protected:
  TargetingTest() { addClasses(classes({kTargetingUnit})); }

  // A monster whose gravity point is at (gx, gy), filed and listed.
  std::shared_ptr<TestMonster> monster(double gx, double gy, std::shared_ptr<QXMonsterTemplate> row = nullptr) {
    auto m = std::make_shared<TestMonster>(std::move(row));
    m->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, cache().createByDefinition("Unit"));
    // Takes off the art's gravity offset: (330, 440) puts the origin at (320, 420), and the point
    // at (10, 20) inside the art brings it back to (330, 440).
    m->setPosition(gx - 10, gy - 20);
    scene->addSceneObject(m);
    // The strips and this list are separate records. An object missing from one is invisible to
    // the queries that search it, though the others still find it.
    scene->monsterList().push_back(m);
    return m;
  }
  std::shared_ptr<QXTower> tower(double gx, double gy) {
    auto t = std::make_shared<QXTower>("1");
    t->addBitmapMovie(AbstractAnimation::DEFAULT_NAME, cache().createByDefinition("Unit"));
    t->setPosition(gx - 10, gy - 20);
    scene->addSceneObject(t);
    scene->towerList().push_back(t);
    return t;
  }
  // Turns null and an empty list into the same empty vector, so a test that must tell them apart
  // checks the optional itself. The pointers are borrowed; the test's shared pointers keep the
  // objects alive.
  static std::vector<QXSceneObject*> raw(const std::optional<G::SceneObjectList>& list) {
    std::vector<QXSceneObject*> out;
    if (list)
      for (const auto& o : *list) out.push_back(o.get());
    return out;
  }
  // Shows the order a query left behind in the scene's list.
  std::vector<QXMonster*> sceneOrder() const {
    std::vector<QXMonster*> out;
    for (const auto& m : scene->monsterList()) out.push_back(m.get());
    return out;
  }
};

TEST_F(TargetingTest, RangeIsInclusiveToThePixel) {
  auto exact = monster(330, 440);      // 3-4-5 from (300, 400): distance 50
  auto beyond = monster(350.01, 400);  // 50.01
  auto inside = monster(300, 449);
  // The third monster is 49 away and the second misses by 0.01. Vectors compare element by
  // element, so the order is checked too.
  EXPECT_EQ(raw(G::getMonsterListInRange({300, 400}, 50)), (std::vector<QXSceneObject*>{exact.get(), inside.get()}));
  inside->setDead(true);
  EXPECT_EQ(raw(G::getMonsterListInRange({300, 400}, 50)), (std::vector<QXSceneObject*>{exact.get()}))
      << "inactive monsters are left out";
  (void)beyond;
}

TEST_F(TargetingTest, StripsAreVisitedFromThePointUpwardsThenDownwards) {
  const double top = GameConst::MAP_PADDING_TOP;
  auto below = monster(400, top + 205);  // strip 20
  auto at = monster(420, top + 105);     // strip 10
  auto above = monster(380, top + 55);   // strip 5
  auto farAbove = monster(400, top + 5); // strip 0
  // A strip is ten pixels high, so 101 below the top falls in strip 10. Strips 10 up to 0 fill
  // places 0 to 10 of the answer, and place 11 turns back to strip 11.
  const auto strips = G::getRangeLongitudeSpriteListByPoint({400, top + 101}, 10);
  ASSERT_TRUE(strips);
  ASSERT_EQ(strips->size(), scene->sceneObjectContainer().stripCount()) << "the range does not narrow the list";
  EXPECT_EQ((*strips)[0], scene->sceneObjectContainer().strip(10));
  EXPECT_EQ((*strips)[10], scene->sceneObjectContainer().strip(0));
  EXPECT_EQ((*strips)[11], scene->sceneObjectContainer().strip(11));
  // Monsters follow the strips, 10, 5, 0 and then 20, although the one in strip 20 was made first.
  EXPECT_EQ(raw(G::getMonsterListInRange({400, top + 101}, 1000)),
            (std::vector<QXSceneObject*>{at.get(), above.get(), farAbove.get(), below.get()}));
  EXPECT_FALSE(G::getRangeLongitudeSpriteList(nullptr, 10));
}

TEST_F(TargetingTest, ObjectQueriesByTypeExcludeAndSelf) {
  auto t1 = tower(300, 400);
  auto t2 = tower(320, 400);
  auto t3 = tower(900, 400);
  auto m = monster(310, 400);
  // The monster is 10 away but of the wrong type, and the third tower is 600 away.
  EXPECT_EQ(raw(G::getObjectListInObjectRange(t1.get(), 30, QXGlobaldef::IN_RANGE_OBJECT_TYPE_TOWER)),
            (std::vector<QXSceneObject*>{t1.get(), t2.get()}))
      << "a tower is in its own range";
  const G::SceneObjectList exclude{t1};
  EXPECT_EQ(raw(G::getObjectListInObjectRange(t1.get(), 30, QXGlobaldef::IN_RANGE_OBJECT_TYPE_TOWER, &exclude)),
            (std::vector<QXSceneObject*>{t2.get()}));
  EXPECT_EQ(raw(G::getObjectListInPointRange({300, 400}, 30, QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER)),
            (std::vector<QXSceneObject*>{m.get()}));
  EXPECT_FALSE(G::getObjectListInPointRange({300, 400}, 30, 7)) << "unknown type: null";
  EXPECT_FALSE(G::getObjectListInObjectRange(nullptr, 30, 1));
  (void)t3;
}

TEST_F(TargetingTest, RoadOrderSortsTheScenesListInPlaceStably) {
  auto a = monster(100, 300);
  auto b = monster(100, 300);
  auto c = monster(100, 300);
  auto d = monster(100, 300);
  auto e = monster(100, 300);
  // The arguments are HP, pixels walked and pixels of road left. Least road left comes first, then
  // farthest walked, then the earlier place in the list: b and e (100 left, 80 walked), c (100,
  // 60), a (200), d (300).
  a->set(10, 50, 200);
  b->set(10, 80, 100);  // same cell as c, walked farther
  c->set(10, 60, 100);
  d->set(10, 70, 300);
  e->set(10, 80, 100);  // full tie with b: keeps its place after b
  b->setDead(true);
  EXPECT_EQ(G::getFromEndNearestMonster().get(), e.get()) << "first active in road order";
  EXPECT_EQ(sceneOrder(), (std::vector<QXMonster*>{b.get(), e.get(), c.get(), a.get(), d.get()}));
  // The dead b leads the sorted list but does not use up one of the two places.
  const auto two = G::getFormEndNearestMonsterList(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[0], e);
  EXPECT_EQ((*two)[1], c);
  // Asking for none gives an empty list; null is kept for a scene without monsters.
  EXPECT_TRUE(G::getFormEndNearestMonsterList(0)->empty());
  scene->monsterList().clear();
  EXPECT_FALSE(G::getFromEndNearestMonster());
  EXPECT_FALSE(G::getFormEndNearestMonsterList(3));
}

TEST_F(TargetingTest, ActivityMonsterFallsBackOnTheLast) {
  G::MonsterList list{monster(0, 0), monster(0, 0), monster(0, 0)};
  // With nobody active the answer is still a monster, so a caller cannot take a result as proof of
  // activity.
  for (const auto& m : list) m->setDead(true);
  EXPECT_EQ(G::getActivityMonster(&list), list[2]);
  list[1]->setDead(false);
  EXPECT_EQ(G::getActivityMonster(&list), list[1]);
  EXPECT_FALSE(G::getActivityMonster(nullptr));
}

TEST_F(TargetingTest, RandomPickTakesIndexOfNMinusOneAndDrawsOnlyForAList) {
  EXPECT_FALSE(G::getRandomMonster());
  EXPECT_FALSE(G::getRandomTower());
  EXPECT_EQ(seed->getCount(), 0) << "empty lists leave the generator";
  auto only = monster(0, 0);
  only->setDead(true);
  EXPECT_EQ(G::getRandomMonster(), only) << "a list of one gives it, active or not";
  EXPECT_EQ(seed->getCount(), 1);
  auto second = monster(0, 0);
  // The index is (n - 1) times the draw, cut to a whole number. For two monsters that is 1 times a
  // value below 1, so 0, yet each call still draws: 1 + 20 = 21.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(G::getRandomMonster(), only) << "two: always the first";
  EXPECT_EQ(seed->getCount(), 21);
  for (int i = 0; i < 3; ++i) monster(0, 0);
  // A second generator with the battle's seed, moved on by the 21 draws already made, predicts the
  // picks. With five monsters a draw of 0.6 gives 4 * 0.6 = 2.4, index 2.
  QXRandomSeed twin(12345);
  for (int i = 0; i < 21; ++i) twin.rand();
  for (int i = 0; i < 40; ++i) {
    const auto expected = static_cast<std::size_t>((5 - 1) * twin.rand());
    ASSERT_LT(expected, 4u) << "never the last";
    EXPECT_EQ(G::getRandomMonster(), scene->monsterList()[expected]);
  }
  auto t1 = tower(0, 0);
  tower(0, 0);
  const int before = seed->getCount();
  EXPECT_EQ(G::getRandomTower(), t1);
  EXPECT_EQ(seed->getCount(), before + 1);
  (void)second;
}

TEST_F(TargetingTest, NearestStrongestAndWeakestTakeTheFirstOnATie) {
  auto self = tower(300, 400);
  auto near1 = monster(310, 400);
  auto near2 = monster(290, 400);
  auto far = monster(400, 400);
  // The list holds the asking tower itself, which at distance 0 would win if it were not passed
  // over.
  const G::SceneObjectList list{self, far, near1, near2};
  EXPECT_EQ(G::getNearestSceneObject(*self, list), near1) << "equal distance: first in list order";
  near1->setDead(true);
  EXPECT_EQ(G::getNearestSceneObject(*self, list), near2);

  auto row = [](double hp, int armour) {
    auto r = std::make_shared<QXMonsterTemplate>();
    r->base_hp = hp;
    r->armor_value = armour;
    return r;
  };
  scene->monsterList().clear();
  auto weak = monster(300, 410, row(100.9, 50));
  // 100.9 HP and 50 armour make 150.9, and the fraction is dropped.
  EXPECT_EQ(G::monsterCapacity(*weak), 150);
  auto strong = monster(300, 420, row(200, 0));
  auto tie = monster(300, 430, row(200, 0));
  monster(300, 900, row(1000, 0));  // out of range
  // The two of capacity 200 tie and the first wins; the one of 1000 stands 500 pixels away.
  EXPECT_EQ(G::getStrongestCapacityMonster(self.get(), 50), strong);
  scene->monsterList().clear();
  EXPECT_EQ(G::getStrongestCapacityMonster(self.get(), 50), strong) << "found through the strips, not the list";

  scene->monsterList() = {weak, strong, tie};
  weak->set(30, 0, 0);
  strong->set(20, 0, 0);
  tie->set(20, 0, 0);
  EXPECT_EQ(G::getLeastHPMonster(), strong);
  strong->setDead(true);
  EXPECT_EQ(G::getLeastHPMonster(), tie);
}

TEST_F(TargetingTest, AnglesAndDistances) {
  // The vertical part comes first and the horizontal second, so (0, -1) points straight left.
  // Answers are whole degrees.
  EXPECT_EQ(G::atan(1, 1), 45);
  EXPECT_EQ(G::atan(0, -1), 180);
  EXPECT_EQ(G::atan(-1, -1), -135);
  EXPECT_EQ(G::atan(1, 3), 18) << "18.43 cut toward zero";
  EXPECT_DOUBLE_EQ(G::getTowPointDistance({0, 0}, {3, 4}), 5);
}

TEST_F(TargetingTest, WithoutAnOpenBattleQueriesAnswerNull) {
  BattleContext::close();
  EXPECT_FALSE(QXSession::currentScene());
  EXPECT_FALSE(G::getMonsterListInRange({0, 0}, 10));
  EXPECT_FALSE(G::getRandomMonster());
  EXPECT_THROW(BattleContext::current(), std::logic_error);
  // The context behind battle_ was closed above, so the fixture is pointed at a fresh one.
  battle_ = &BattleContext::open(scene, seed);
}

}  // namespace
