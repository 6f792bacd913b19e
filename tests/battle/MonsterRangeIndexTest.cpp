// The towers' target search and the monster list in range through the
// scene's monster grid against the plain walk over every strip, on seeded random battles that spawn, move
// (filed again or not, a step or a jump anywhere), kill, hide and take out
// monsters between the searches, some with their gravity point off their
// place, with many equal road positions so that the walk order decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "battle/objects/BitmapClip.h"
#include "battle/scene/MonsterRangeIndex.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "tests/battle/TowerFixture.h"

namespace {

using battletest::TestMonster;

// A monster whose gravity point lies off its place by a set offset.
class OffsetMonster final : public QXMonster {
 public:
  OffsetMonster(double dx, double dy, double left) : QXMonster(std::make_shared<QXMonsterTemplate>()), offset_{dx, dy} {
    lastRoadDestance_ = left;
    currentHP_ = 100;
  }
  const runtime::display::Point& getGravityPoint(bool global = false) override {
    point_ = global ? runtime::display::Point{x() + offset_.x, y() + offset_.y} : offset_;
    return point_;
  }

 private:
  runtime::display::Point offset_, point_;
};

// A monster standing on its gravity point that counts the reads of it.
class GravityReadMonster final : public QXMonster {
 public:
  explicit GravityReadMonster(double left = 0) : QXMonster(std::make_shared<QXMonsterTemplate>()) {
    lastRoadDestance_ = left;
    currentHP_ = 100;
  }
  const runtime::display::Point& getGravityPoint(bool global = false) override {
    ++reads;
    point_ = global ? runtime::display::Point{x(), y()} : runtime::display::Point{};
    return point_;
  }
  void setWalked(double distance) { moveDestance_ = distance; }
  int reads = 0;

 private:
  runtime::display::Point point_;
};

class MonsterRangeIndexTest : public battletest::TowerFixture {
 protected:
  MonsterRangeIndexTest() { addClasses(battletest::classes({figure(10001)})); }

  // Every monster in range met walking the strips from the tower's own, the
  // walk's order stably sorted by the road order; the first is the target.
  std::vector<std::shared_ptr<QXMonster>> plainScan(QXTower& t) {
    std::vector<std::shared_ptr<QXMonster>> all;
    auto strips = QXGlobalFunction::getRangeLongitudeSpriteList(t.parent(), t.shootRangeValue());
    if (!strips) return all;
    for (auto* strip : *strips)
      for (const auto& child : strip->children()) {
        auto* object = static_cast<QXSceneObject*>(child.get());
        if (!object->isMonster()) continue;
        auto m = std::static_pointer_cast<QXMonster>(child);
        if (t.canBeShoot(m.get())) all.push_back(m);
      }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
      return QXGlobalFunction::sortMonsterByMoveDestance(*a, *b) < 0;
    });
    return all;
  }

  // Every active monster whose gravity point lies within range of the point,
  // in the order of the walk from the point's strip: that one, those above, then those below.
  std::vector<std::shared_ptr<QXSceneObject>> plainListInRange(runtime::display::Point at, double range) {
    std::vector<std::shared_ptr<QXSceneObject>> all;
    const auto& container = scene->sceneObjectContainer();
    const std::size_t from = container.stripIndexOf(at.y);
    auto scan = [&](const runtime::display::Group& strip) {
      for (const auto& child : strip.children()) {
        auto* object = static_cast<QXSceneObject*>(child.get());
        const auto p = object->getGravityPoint(true);
        const double dx = p.x - at.x, dy = p.y - at.y;
        if (object->isMonster() && object->activity() && std::sqrt(dx * dx + dy * dy) <= range)
          all.push_back(std::static_pointer_cast<QXSceneObject>(child));
      }
    };
    for (std::size_t i = from + 1; i-- > 0;) scan(*container.strip(i));
    for (std::size_t i = from + 1; i < container.stripCount(); ++i) scan(*container.strip(i));
    return all;
  }

  void newBattle() {
    scene->dispose();
    scene = std::make_shared<QXScene>();
    BattleContext::close();
    battle_ = &BattleContext::open(scene, seed);
  }
};

TEST_F(MonsterRangeIndexTest, SamePickAsThePlainStripScanOverRandomBattles) {
  std::mt19937 random(20261226);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int searches = 0, found = 0, decidedByWalkOrder = 0, listedInRange = 0;
  for (int round = 0; round < 150; ++round) {
    newBattle();
    std::vector<std::shared_ptr<QXTower>> towers;
    const int towerCount = 1 + pick(5);
    for (int i = 0; i < towerCount; ++i) towers.push_back(tower(pick(500), pick(500)));
    std::vector<std::shared_ptr<QXMonster>> monsters;
    // Few distinct road positions: equal ones are common, in one strip and across strips.
    const double reach = BitmapClip::gravityReach();
    auto spawn = [&] {
      std::shared_ptr<QXMonster> m;
      if (pick(3) == 0) {  // art whose gravity point lies off the place, within the reach
        m = std::make_shared<OffsetMonster>((pick(201) - 100) * reach / 100, (pick(201) - 100) * reach / 100,
                                            26.0 * pick(3));
        m->setPosition(pick(600), pick(600));
        scene->addSceneObject(m, m->y());
      } else {
        m = monster(pick(600), pick(600), 26.0 * pick(3), 10.0 * pick(2));
      }
      if (pick(8) == 0) m->setActivity(false);
      monsters.push_back(m);
    };
    const int monsterCount = pick(70);
    for (int i = 0; i < monsterCount; ++i) spawn();
    for (int step = 0; step < 6; ++step) {
      for (auto& t : towers) {
        const auto expected = plainScan(*t);
        const auto picked = t->getShootMonsters();
        ++searches;
        ASSERT_EQ(picked.empty(), expected.empty()) << "round " << round << " step " << step;
        if (expected.empty()) continue;
        ++found;
        ASSERT_EQ(picked.front(), expected.front()) << "round " << round << " step " << step;
        if (expected.size() > 1 && QXGlobalFunction::sortMonsterByMoveDestance(*expected[0], *expected[1]) == 0)
          ++decidedByWalkOrder;
      }
      // The list in range (the area skills' and attacks' search), order included.
      for (const double range : {0.0, 35.0, 120.0, 400.0}) {
        const runtime::display::Point at{static_cast<double>(pick(600)), static_cast<double>(pick(600))};
        const auto listed = QXGlobalFunction::getMonsterListInRange(at, static_cast<std::int32_t>(range));
        ASSERT_TRUE(listed.has_value());
        const auto expected = plainListInRange(at, range);
        ASSERT_EQ(*listed, expected) << "round " << round << " step " << step << " range " << range;
        listedInRange += expected.size() > 1;
      }
      // Between searches, what a tick does to the monsters.
      for (int change = 0; change < 12 && !monsters.empty(); ++change) {
        auto& m = monsters[static_cast<std::size_t>(pick(static_cast<int>(monsters.size())))];
        switch (pick(7)) {
          case 0:  // a walk step, filed again into the strip of its new place
            m->setPosition(m->x() + pick(41) - 20, m->y() + pick(41) - 20);
            scene->addSceneObject(m, m->y());
            break;
          case 1:  // moved, not yet filed again: it stays where the walk meets it
            m->setPosition(m->x() + pick(61) - 30, m->y() + pick(61) - 30);
            break;
          case 2:
            m->setDead(true);
            break;
          case 3:
            m->setActivity(!m->activity());
            break;
          case 4:  // taken out of the scene; sometimes back later
            scene->removeSceneObject(*m);
            if (pick(2) == 0) scene->addSceneObject(m, m->y());
            break;
          case 5:  // a jump anywhere, off the map too
            m->setPosition(pick(2) ? pick(600) : -3000 + pick(9000), pick(2) ? pick(600) : -3000 + pick(9000));
            break;
          default:
            spawn();
            break;
        }
      }
    }
  }
  // The random battles did exercise what they are meant to.
  EXPECT_GT(found, searches / 4);
  EXPECT_GT(decidedByWalkOrder, 50);
  EXPECT_GT(listedInRange, 100) << "lists of more than one monster, whose order the walk decides";
  EXPECT_FALSE(scene->monsterRangeIndex().exhaustive()) << "no monster stood beyond the reach";
}

// The list in range orders each strip's monsters as the strip holds them,
// read from when each was last seen put at its strip's end: filing again in
// place (last or not), a move away and back, a monster taken out of its strip
// behind the scene's back and filed again, and one that stood in its strip
// before it was filed (its strip is then walked).
TEST_F(MonsterRangeIndexTest, TheListInRangeKeepsEveryStripsOrderThroughEveryKindOfFiling) {
  auto& container = scene->sceneObjectContainer();
  const runtime::display::Point at{300, 305};
  auto a = monster(300, 305, 10);
  auto b = monster(302, 306, 10);
  auto c = monster(304, 307, 10);
  auto d = monster(306, 308, 10);
  auto other = monster(300, 355, 10);  // a strip of its own below
  using List = std::vector<std::shared_ptr<QXSceneObject>>;
  const auto expectOrder = [&](const List& order, const char* step) {
    const auto listed = QXGlobalFunction::getMonsterListInRange(at, 80);
    ASSERT_TRUE(listed.has_value()) << step;
    EXPECT_EQ(*listed, plainListInRange(at, 80)) << step;
    EXPECT_EQ(*listed, order) << step;
  };
  expectOrder({a, b, c, d, other}, "filed in turn");
  scene->addSceneObject(d, 308);
  scene->addSceneObject(b, 306);
  expectOrder({a, b, c, d, other}, "filed again in place");
  scene->addSceneObject(b, 356);
  expectOrder({a, c, d, other, b}, "moved to the strip below");
  scene->addSceneObject(b, 306);
  expectOrder({a, c, d, b, other}, "and back: at the end of its strip");
  a->parent()->removeChild(*a);
  expectOrder({c, d, b, other}, "out of the strips without the scene");
  scene->addSceneObject(a, 305);
  expectOrder({c, d, b, a, other}, "filed again");

  // One already in its strip when first filed, behind another: the strip's own order.
  auto early = std::make_shared<battletest::TestMonster>(std::make_shared<QXMonsterTemplate>());
  early->set(100, 0, 10);
  early->setPosition(308, 309);
  container.strip(container.stripIndexOf(309))->addChild(early);
  auto late = monster(309, 309, 10);
  scene->addSceneObject(early, 309);
  expectOrder({c, d, b, a, early, late, other}, "filed while not last");
  scene->addSceneObject(c, 355);
  scene->addSceneObject(c, 305);
  expectOrder({d, b, a, early, late, c, other}, "a known one after the unknown");
}

TEST_F(MonsterRangeIndexTest, GridFollowsFilingAndEveryMove) {
  auto& container = scene->sceneObjectContainer();
  auto& index = scene->monsterRangeIndex();
  auto a = monster(100, 100, 50);
  auto b = monster(300, 300, 40);
  EXPECT_EQ(index.listedCount(), 2u);
  EXPECT_EQ(index.nearestToEnd({300, 300}, 10, 0), b);
  EXPECT_EQ(b->placeWatcher() != nullptr, true);

  // Moved far, filed again or not: the grid follows the place.
  b->setPosition(100, 110);
  EXPECT_EQ(index.nearestToEnd({100, 105}, 20, 0), b) << "less road left";
  EXPECT_EQ(index.nearestToEnd({300, 300}, 10, 0), nullptr);
  scene->addSceneObject(b, 110);
  EXPECT_EQ(index.listedCount(), 2u) << "filed again: listed once";
  b->setPosition(-20000, 1e9);
  EXPECT_EQ(index.nearestToEnd({-20000, 1e9}, 5, 0), b) << "far outside the grid";

  scene->removeSceneObject(*b);
  EXPECT_EQ(b->placeWatcher(), nullptr);
  EXPECT_EQ(index.listedCount(), 1u);
  EXPECT_EQ(index.nearestToEnd({-20000, 1e9}, 5, 0), nullptr);

  // Equal road positions: the walk from the strip of y 255 meets that strip, those above, then those below.
  auto above = monster(200, 200, 40);
  auto here = monster(205, 255, 40);
  auto below = monster(210, 300, 40);
  const std::size_t from = container.stripIndexOf(255);
  EXPECT_EQ(index.nearestToEnd({205, 250}, 200, from), here);
  here->setDead(true);
  EXPECT_EQ(index.nearestToEnd({205, 250}, 200, from), above);
  above->setActivity(false);
  EXPECT_EQ(index.nearestToEnd({205, 250}, 200, from), below);
  below->setActivity(false);
  EXPECT_EQ(index.nearestToEnd({205, 250}, 200, from), a) << "road position 50, the only one left";
  EXPECT_EQ(index.nearestToEnd({205, 250}, 10, from), nullptr);
  EXPECT_FALSE(index.exhaustive());

  scene->dispose();
  EXPECT_EQ(a->placeWatcher(), nullptr) << "the end lets go of every watch";
  EXPECT_EQ(index.listedCount(), 0u);
  EXPECT_EQ(index.nearestToEnd({100, 100}, 1000, 0), nullptr);
}

// Moves within a cell leave the monster's listing alone; every move out of it
// must file it into its new cell, on cell edges too (the grid's cells start at
// -1024 + 128 k), or a search that reaches only the new cell misses it.
TEST_F(MonsterRangeIndexTest, AMonsterWalkingAcrossCellsIsFoundAtEveryPlace) {
  auto& index = scene->monsterRangeIndex();
  auto walker = std::make_shared<GravityReadMonster>();
  walker->setPosition(-1100, -1100);  // outside the grid
  scene->addSceneObject(walker, 0);
  struct Leg {
    runtime::display::Point from, step;
    int steps;
  } legs[] = {
      {{-1100, -1100}, {4, 4}, 300},         // into the grid, on every edge of the diagonal's cells
      {{100, -256}, {3.25, -0.5}, 400},      // along a row edge, crossing columns, then up a row
      {{1400, -456}, {-7, 2.5}, 400},        // back, several pixels a move
      {{-1024, 0}, {std::nextafter(0.0, -1.0), 0}, 2},  // just off the grid's first edge
      {{5100, 5100}, {-6, -6}, 200},         // from beyond the grid's far side into it
  };
  for (const auto& leg : legs) {
    for (int i = 0; i <= leg.steps; ++i) {
      const runtime::display::Point at{leg.from.x + leg.step.x * i, leg.from.y + leg.step.y * i};
      walker->setPosition(at.x, at.y);
      ASSERT_EQ(index.nearestToEnd(at, 0.5, 0), walker) << "at " << at.x << ", " << at.y;
    }
  }
  EXPECT_FALSE(index.exhaustive());
}

TEST_F(MonsterRangeIndexTest, GravityWithinTheReachIsFoundAndBeyondItSearchesEverything) {
  auto& index = scene->monsterRangeIndex();
  tower(100, 100);  // its figure's clips are made: their gravity point is (20, 30)
  const double reach = BitmapClip::gravityReach();
  ASSERT_GE(reach, 30);
  auto within = std::make_shared<OffsetMonster>(-reach, reach, 10);
  within->setPosition(1000, 1000);
  scene->addSceneObject(within, 1000);
  EXPECT_EQ(index.nearestToEnd({1000 - reach, 1000 + reach}, 1, 0), within);
  EXPECT_FALSE(index.exhaustive());

  // One met beyond the reach turns every later search into the full one, which finds it where its gravity lies.
  ASSERT_LT(reach, 390);
  auto beyond = std::make_shared<OffsetMonster>(400, 0, 5);
  beyond->setPosition(600, 1000);
  scene->addSceneObject(beyond, 1000);
  EXPECT_EQ(index.nearestToEnd({600, 1000}, 500, 0), beyond);
  EXPECT_TRUE(index.exhaustive());
  EXPECT_EQ(index.nearestToEnd({1000, 1000}, 10, 0), beyond);
  EXPECT_EQ(index.nearestToEnd({1000 - reach, 1000 + reach}, 1, 0), within);
}

TEST_F(MonsterRangeIndexTest, AMonsterPlacedBeyondTheSpanOfItsCellIsPassedOverUnread) {
  auto& index = scene->monsterRangeIndex();
  tower(100, 100);  // its figure's clips set the reach
  const double range = 1, span = range + 2 + BitmapClip::gravityReach();
  // The searched point and both monsters share the cell [896, 1024) on each axis.
  const runtime::display::Point at{900, 960};
  ASSERT_LT(at.x + span + 4, 1024);
  auto near = std::make_shared<GravityReadMonster>();
  auto far = std::make_shared<GravityReadMonster>();
  near->setPosition(at.x, at.y);
  far->setPosition(at.x + span + 4, at.y);
  scene->addSceneObject(near, at.y);
  scene->addSceneObject(far, at.y);
  const std::size_t from = scene->sceneObjectContainer().stripIndexOf(at.y);

  std::vector<std::shared_ptr<QXSceneObject>> found;
  index.inRange(at, range, from, found);
  EXPECT_EQ(found, (std::vector<std::shared_ptr<QXSceneObject>>{near}));
  EXPECT_EQ(index.nearestToEnd(at, range, from), near);
  EXPECT_GT(near->reads, 0);
  EXPECT_EQ(far->reads, 0) << "its place is beyond the span: it cannot be in range";

  far->setPosition(at.x + span - 1, at.y);  // within the span: read, and still out of range
  found.clear();
  index.inRange(at, range, from, found);
  EXPECT_EQ(found, (std::vector<std::shared_ptr<QXSceneObject>>{near}));
  EXPECT_GT(far->reads, 0);
  EXPECT_FALSE(index.exhaustive());
}

TEST_F(MonsterRangeIndexTest, AMonsterBehindThePickByRoadOrderIsPassedOverUnread) {
  auto& index = scene->monsterRangeIndex();
  const runtime::display::Point at{900, 960};
  const std::size_t from = scene->sceneObjectContainer().stripIndexOf(at.y);
  // All in one cell, whose list meets the last filed first: the pick, then those behind it.
  auto behind = std::make_shared<GravityReadMonster>(30);
  auto walkedLess = std::make_shared<GravityReadMonster>(10);
  auto pick = std::make_shared<GravityReadMonster>(10);
  for (const auto& m : {behind, walkedLess, pick}) {
    m->setPosition(at.x, at.y);
    scene->addSceneObject(m, at.y);
  }
  pick->setWalked(5);
  EXPECT_EQ(index.nearestToEnd(at, 10, from), pick);
  EXPECT_GT(pick->reads, 0);
  EXPECT_EQ(behind->reads, 0) << "more road left than the pick";
  EXPECT_EQ(walkedLess->reads, 0) << "as much road left, less walked";
  // Ahead of the pick by road order, it is read and taken.
  walkedLess->setWalked(6);
  EXPECT_EQ(index.nearestToEnd(at, 10, from), walkedLess);
  EXPECT_GT(walkedLess->reads, 0);
  EXPECT_EQ(behind->reads, 0);
}

}  // namespace
