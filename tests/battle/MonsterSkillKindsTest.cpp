// What each monster skill kind does to the monsters and towers around its
// caster, by target kind and range; the called monster; the projectile that
// stops a tower; and the kinds that cannot act.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/skills/QXBaseBuff.h"
#include "enum/BuffConst.h"
#include "runtime/Log.h"
#include "tests/battle/MonsterSkillFixture.h"

namespace {

using MS = QXMonsterSkill;
using battletest::RecordingTower;

// Builds a known layout of monsters and towers, casts one skill row from the caster in it and
// reads the effect off the objects around: armour, speed, attack, hit points or a buff. The near
// ones stand 50 or 60 px away and the far ones 400 or 500 px, so a range of 100 or 120 splits them
// clearly, and a wrong target kind or range shows as an effect on the wrong object.
class MonsterSkillKindsTest : public battletest::MonsterSkillFixture {
 protected:
  // Around a caster at (x, 100): a monster of its own row 50 px away, one of
  // row 99 60 px away, one of its row 400 px away; a tower 60 px and one 500 px away.
  struct Field {
    std::shared_ptr<QXMonster> caster, near, otherKind, far;
    std::shared_ptr<RecordingTower> towerNear, towerFar;
  };
  // Adds to the open scene and takes nothing out of it, so a test that builds several fields must
  // keep their x far enough apart for the casts not to mix.
  Field field(double x) {
    Field f;
    f.caster = monster(x, 100, 1001);
    f.near = monster(x + 50, 100, 1001);
    // A copy, because setting monster_id on the fixture's own row would change the id of every
    // monster built on that row.
    auto otherRow = std::make_shared<QXMonsterTemplate>(*row);
    otherRow->monster_id = 99;
    f.otherKind = std::make_shared<QXMonster>(hooks, 1001, road(), otherRow, 5, 0, QXMonster::NONE,
                                              QXSceneObjectMoveDriver::World{});
    // Built by hand, so it has to be listed and filed by hand too. The place is set first to agree
    // with the y it is filed under.
    f.otherKind->setPosition(x, 160);
    scene->monsterList().push_back(f.otherKind);
    scene->addSceneObject(f.otherKind, 160);
    f.far = monster(x + 400, 100, 1001);
    f.towerNear = tower();
    f.towerNear->setPosition(x + 60, 100);
    f.towerFar = tower();
    f.towerFar->setPosition(x + 500, 100);
    return f;
  }
  // An object without a buff list counts as not having the buff.
  static bool hasBuff(const QXSceneObject& o, std::int32_t type) {
    if (const auto* list = o.getBuffList())
      for (const auto& b : *list)
        if (b->buffType() == type) return true;
    return false;
  }
};

TEST_F(MonsterSkillKindsTest, EachKindActsOnItsTargetsWithinRange) {
  // In the area rows the first number is the range and the second the amount: 100, 70 gives 70 to
  // near at 50 px and nothing to far at 400 px. The setup step may be empty; the check may not.
  struct Case {
    const char* name;
    std::shared_ptr<QXMonsterSkillTemplate> row;
    std::function<void(Field&)> before;
    std::function<void(Field&)> check;
  } cases[] = {
      {"1 armour to other monsters", skill(MS::SKILL_TYPE_AOE_ADD_DEFENCE, MS::SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER, 100, 70, 3000),
       {}, [](Field& f) {
         EXPECT_EQ(f.near->getArmorEffect(), 70);
         EXPECT_EQ(f.otherKind->getArmorEffect(), 70);
         EXPECT_EQ(f.caster->getArmorEffect(), 0) << "the caster is left out";
         EXPECT_EQ(f.far->getArmorEffect(), 0) << "out of range";
       }},
      {"2 speed to the caster alone", skill(MS::SKILL_TYPE_AOE_ADD_SPEED, MS::SKILL_TARGET_TYPE_CURRENT_MONSTER, 0, 20, 3000),
       {}, [](Field& f) {
         EXPECT_EQ(f.caster->getSpeedEffect(), 20);
         EXPECT_EQ(f.near->getSpeedEffect(), 0);
       }},
      {"6 armour to its own kind, itself included",
       skill(MS::SKILL_TYPE_AOE_ADD_TARGET_DEFENCE, MS::SKILL_TARGET_TYPE_THE_SAME_ID_EXCEPT_CURRENT_MONSTER, 100, 30, 3000),
       {}, [](Field& f) {
         // The caster is expected to be served here, although the target constant's name says
         // otherwise.
         EXPECT_EQ(f.caster->getArmorEffect(), 30);
         EXPECT_EQ(f.near->getArmorEffect(), 30);
         EXPECT_EQ(f.otherKind->getArmorEffect(), 0);
       }},
      {"1 to a named monster id", skill(MS::SKILL_TYPE_AOE_ADD_DEFENCE, MS::SKILL_TARGET_TYPE_SPECIFIED_MONSTER, 100, 40, 3000, 99),
       {}, [](Field& f) {
         EXPECT_EQ(f.otherKind->getArmorEffect(), 40);
         EXPECT_EQ(f.near->getArmorEffect(), 0);
       }},
      {"named id 0 names nobody", skill(MS::SKILL_TYPE_AOE_ADD_DEFENCE, MS::SKILL_TARGET_TYPE_SPECIFIED_MONSTER, 100, 40, 3000, 0),
       {}, [](Field& f) {
         // A single sum covers all three, since this row could only raise armour.
         EXPECT_EQ(f.otherKind->getArmorEffect() + f.near->getArmorEffect() + f.caster->getArmorEffect(), 0);
       }},
      {"4 heals, never above the maximum", skill(MS::SKILL_TYPE_AOE_ADD_HP, MS::SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER, 100, 50),
       [](Field& f) {
         f.near->hurt(nullptr, "u1", 101, 0);
         f.otherKind->hurt(nullptr, "u1", 20, 0);
         f.far->hurt(nullptr, "u1", 101, 0);
       },
       [](Field& f) {
         // 1001 - 101 + 50 = 950, while otherKind would reach 1001 - 20 + 50 = 1031 and is held at
         // its maximum of 1001. The far one keeps its 900.
         EXPECT_EQ(f.near->getCurrentHP(), 950);
         EXPECT_EQ(f.otherKind->getCurrentHP(), 1001);
         EXPECT_EQ(f.far->getCurrentHP(), 900);
       }},
      {"5 slows towers within range", skill(MS::SKILL_TYPE_AOE_REDUCE_TOWER_SPEED, MS::SKILL_TARGET_TYPE_TOWER, 120, 30, 3000),
       {}, [](Field& f) {
         // The row holds the reduction as a positive 30; the tower shows it as a negative effect.
         EXPECT_EQ(f.towerNear->getSpeedEffect(), -30);
         EXPECT_EQ(f.towerFar->getSpeedEffect(), 0);
         EXPECT_EQ(f.near->getSpeedEffect(), 0);
       }},
      {"8 weakens towers within range", skill(MS::SKILL_TYPE_AOE_REDUCE_TOWER_ATTACK, MS::SKILL_TARGET_TYPE_TOWER, 120, 25, 3000),
       {}, [](Field& f) {
         EXPECT_EQ(f.towerNear->getAttackEffect(), -25);
         EXPECT_EQ(f.towerFar->getAttackEffect(), 0);
       }},
      {"13 the caster refuses debuffs", skill(MS::SKILL_TYPE_MIAN_YI_DEBUFF, 0, 3000), {}, [](Field& f) {
         EXPECT_TRUE(hasBuff(*f.caster, BuffConst::BUFF_TYPE_MONSTER_MIAN_YI_DEBUFF));
         EXPECT_TRUE(f.caster->isCanNotAddDebuff());
         // The row's 3000 stands where the area kinds have their range, yet near at 50 px stays
         // untouched, so it must not be taken for one.
         EXPECT_FALSE(f.near->isCanNotAddDebuff());
       }},
      {"14 the dash: image and speed", skill(MS::SKILL_TYPE_CONG_CHI, 0, 3000, 45), {}, [](Field& f) {
         EXPECT_EQ(f.caster->getSpeedEffect(), 45);
         EXPECT_TRUE(hasBuff(*f.caster, BuffConst::BUFF_TYPE_CHANGE_MONSTER_IMAGE));
       }},
      {"an unknown kind does nothing", skill(7, MS::SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER, 100, 70, 3000), {},
       [](Field& f) { EXPECT_EQ(f.near->getArmorEffect() + f.near->getSpeedEffect(), 0); }},
      {"a dead caster still gives at death, and shows nothing",
       skill(MS::SKILL_TYPE_AOE_ADD_HP, MS::SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER, 100, 50),
       [](Field& f) {
         f.near->hurt(nullptr, "u1", 101, 0);
         f.caster->hurt(nullptr, "u1", 5000, 0);
       },
       [](Field& f) {
         EXPECT_EQ(f.near->getCurrentHP(), 950);
         EXPECT_FALSE(f.caster->skillAnimation());
       }},
  };
  double x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier fields stay in the scene. The last tower of one is still 1500 px from the next
    // caster, well beyond the largest range of 120.
    x += 2000;
    Field f = field(x);
    if (c.before) c.before(f);
    cast(c.row, *f.caster);
    // No tick runs between the cast and the check, so these effects must be in place when the cast
    // returns.
    c.check(f);
  }
}

TEST_F(MonsterSkillKindsTest, CalledMonsterHasItsShareOfHitPointsNoDropAndALifeTime) {
  Field f = field(0);
  auto road = battletest::road({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  // Counted before the walker joins the list, which is why the first call is expected to leave two
  // more: the walker and the called monster.
  const std::size_t before = scene->monsterList().size();
  auto walkerMonster = walker({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  walkerMonster->setRoadPathIndex(2);
  // The -50 is a change in percent, leaving 100 - 50 = 50 percent of the caster's 1001. The
  // resulting 500.5 is cut, not rounded.
  cast(skill(MS::SKILL_TYPE_CALL_MONSTER, 0, 13001, -50, 4000), *f.caster);
  ASSERT_EQ(scene->monsterList().size(), before + 2) << "a case's caster calls onto its own road";
  // A reference into the list itself, so everything read through it comes before the next cast
  // adds another monster.
  const auto& called = scene->monsterList().back();
  EXPECT_EQ(called->getMaxHP(), 500) << "int(1001 x 50 / 100)";
  EXPECT_EQ(called->getDropFood(), 0);
  EXPECT_EQ(called->getRoadPath(), f.caster->getRoadPath());

  cast(skill(MS::SKILL_TYPE_CALL_MONSTER, 0, 13001, 0, 0), *walkerMonster);
  const auto& behind = scene->monsterList().back();
  // Roads list their end cell first, so a higher index lies further from the end: the walker at 2
  // puts the called one at 3.
  EXPECT_EQ(behind->getCurrentRoadPathIndex(), 3) << "one cell behind its caster";
  EXPECT_EQ(behind->getMaxHP(), 100);

  const std::size_t count = scene->monsterList().size();
  // The fixture's monster table holds only rows 13001 and 99.
  cast(skill(MS::SKILL_TYPE_CALL_MONSTER, 0, 4242, 0, 0), *f.caster);
  EXPECT_EQ(scene->monsterList().size(), count) << "a row that does not exist calls nobody";
}

TEST_F(MonsterSkillKindsTest, StopTowerProjectileReachesTheNearestTowerOnlyWhileItStands) {
  Field f = field(0);
  auto tie = tower();
  tie->setPosition(-60, 100);  // as near as towerNear, later in the list
  cast(skill(MS::SKILL_TYPE_STOP_TOWER_ATTACK, MS::SKILL_TARGET_TYPE_TOWER, 120, 2000), *f.caster);
  EXPECT_FALSE(f.towerNear->isTowerCannotAttack()) << "not before the projectile arrives";
  ticks(20);
  EXPECT_TRUE(f.towerNear->isTowerCannotAttack()) << "the first of equally near towers";
  EXPECT_FALSE(tie->isTowerCannotAttack());
  EXPECT_FALSE(f.towerFar->isTowerCannotAttack());
  ticks(60);
  // Also needed for the second half: a stop left over from the first cast would hide whether the
  // second projectile had any effect.
  EXPECT_FALSE(f.towerNear->isTowerCannotAttack()) << "2000 ms later it attacks again";

  cast(skill(MS::SKILL_TYPE_STOP_TOWER_ATTACK, MS::SKILL_TARGET_TYPE_TOWER, 120, 2000), *f.caster);
  // The target is already chosen by now. The check on tie shows that the projectile does not turn
  // to another tower when its own is gone.
  f.towerNear->setActivity(false);  // sold while the projectile flies
  ticks(20);
  EXPECT_FALSE(f.towerNear->isTowerCannotAttack());
  EXPECT_FALSE(tie->isTowerCannotAttack());
}

TEST_F(MonsterSkillKindsTest, AKindThatCannotActLogsOnceAndDealsNothing) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the previous one must be put back before this test
  // returns.
  auto previous = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) {
    if (line.find("QXMonsterSkill") != std::string_view::npos) lines.emplace_back(line);
  });
  Field f = field(0);
  const auto calling = skill(MS::SKILL_TYPE_CALL_MONSTER, 0, 4242);
  const auto bear = skill(MS::SKILL_TYPE_LUO_XIONG, 0);
  const auto pollen = skill(MS::SKILL_TYPE_CUI_MIAN_HUA_FENG, 0, 3000);
  // Taken after the field is built, so only draws made by the casts can change it. One extra draw
  // would shift every later result of the seeded sequence.
  const int draws = seed->getCount();
  for (int round = 0; round < 3; ++round) {
    // Each cast makes a new skill object from the same row, so logging once cannot depend on a
    // flag kept in that object: nine casts must leave three lines.
    cast(calling, *f.caster);
    cast(bear, *f.caster);  // the battle has no bear art
    cast(pollen, *f.caster);
  }
  runtime::setLogSink(std::move(previous));
  EXPECT_EQ(lines.size(), 3u) << "one line per missing thing, however often it is cast";
  EXPECT_FALSE(f.caster->getSummons());
  EXPECT_EQ(seed->getCount(), draws) << "no tower drawn for a bear that cannot come";
  EXPECT_FALSE(f.towerNear->isTowerCannotAttack());
  EXPECT_FALSE(f.caster->isCanNotAddDebuff());
}

}  // namespace
