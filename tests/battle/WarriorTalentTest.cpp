// Warrior talents: each kind's answer to a single hit and to a hit with
// several targets, the auxiliary answers on towers and monsters, the draw
// order per event, the barricade cool-down shared by the battle, and the
// cases where nothing happens and nothing is drawn.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle/skills/QXBaseBuff.h"
#include "battle/skills/QXWarriorTalent.h"
#include "enum/WarriorTalentType.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "tests/battle/SkillFixture.h"

namespace {

using namespace battletest;

// Builds a table row in which one number serves as id, type and assets_id, so a case has to name
// its kind only once. The default trigger of 100 lets the roll pass at each call, and the exact
// strings expected below depend on that; a test that wants the roll to fail, or to pass only now
// and then, gives its own trigger.
std::shared_ptr<QXWarriorTalentTemplate> talentRow(int kind, int a, int b, int c, int d, int trigger = 100) {
  auto row = std::make_shared<QXWarriorTalentTemplate>();
  row->id = kind;
  row->type = kind;
  row->assets_id = kind;
  row->trigger = trigger;
  row->value_a = a;
  row->value_b = b;
  row->value_c = c;
  row->value_d = d;
  return row;
}

// The layout carries the range cases. m1 stands 30 px from m0, so a range of 50 or 60 reaches it
// and a range of 10 does not. m2 is about 360 px from m0, outside each range used here, so it can
// be affected only as a member of a list that is passed in. Moving one of them changes the
// expected strings.
class WarriorTalentTest : public SkillFixture {
 protected:
  WarriorTalentTest() {
    tower = skillTower(record(10001), 0, 100);
    m0 = monster(100, 100);
    m1 = monster(130, 100);
    m2 = monster(400, 300);
    several = {m0, m1, m2};
  }

  // The talent is bound to the fixture's tower, so hits it makes through that tower end up in
  // tower->hits, where effects() finds them. Each call gives a new talent whose animation counter
  // has counted nothing yet.
  std::shared_ptr<QXWarriorTalent> talent(int kind, int a, int b, int c, int d, int trigger = 100) {
    return std::make_shared<QXWarriorTalent>(talentRow(kind, a, b, c, d, trigger), *tower);
  }

  // Every buff (type:effect:life ms) on each object and every hit the tower made.
  std::string effects() {
    std::ostringstream out;
    // The order of this list is the order of the expected strings: towers first, then m0, m1 and
    // m2, with hits after all the buffs. An object that is not listed here leaves no trace in the
    // result, so a test that adds its own monster must check that one directly.
    const std::vector<std::pair<const char*, QXSceneObject*>> objects{
        {"t", tower.get()}, {"t2", other.get()}, {"m0", m0.get()}, {"m1", m1.get()}, {"m2", m2.get()}};
    for (const auto& [name, object] : objects) {
      // other is null except in the test that creates a second tower, and an object may have no
      // buff list yet; both are passed over rather than printed.
      if (!object || !object->getBuffList()) continue;
      for (const auto& buff : *object->getBuffList())
        out << name << " " << buff->buffType() << ":" << buff->effectValue << ":" << buff->lastTime() << "; ";
    }
    // Hits come out in the order the tower made them, and the target is matched by address to get
    // its short name.
    for (const auto& [target, value] : tower->hits) {
      for (const auto& [name, object] : objects)
        if (object == target) out << "hit " << name << " " << value << "; ";
    }
    return out.str();
  }

  std::shared_ptr<SkillTower> tower, other;
  std::shared_ptr<QXMonster> m0, m1, m2;
  QXSkill::SceneObjectList several;
};

TEST_F(WarriorTalentTest, AttackKindsAnswerSingleHitsAndHitsOnSeveralTargets) {
  using T = WarriorTalentType;
  // a to d are the row's value_a to value_d, damage is the hit being answered, and many passes all
  // three monsters as the hit's targets. An empty expected string means that the roll is drawn and
  // nothing else happens. The value used often depends on many: with a damage of 200, the second
  // kind gives 200 x 40 / 100 = 80 for a single hit and 200 x 10 / 100 = 20 on several.
  struct Case {
    int kind, a, b, c, d, damage;
    bool many;
    std::string expected;
  } cases[] = {
      // A delayed hit: c percent of a single hit, b percent of a hit on several.
      {T::WARRIOR_TALENT_TYPE_ZHUI_JI, 1000, 3, 30, 0, 200, false, "m0 21:60:1000; "},
      {T::WARRIOR_TALENT_TYPE_ZHUI_JI, 1000, 3, 30, 0, 200, true, "m0 21:6:1000; "},
      // The nearest other monster within a.
      {T::WARRIOR_TALENT_TYPE_SHUN_PI, 50, 10, 40, 0, 200, false, "hit m1 80; "},
      {T::WARRIOR_TALENT_TYPE_SHUN_PI, 50, 10, 40, 0, 200, true, "hit m1 20; "},
      {T::WARRIOR_TALENT_TYPE_SHUN_PI, 10, 10, 40, 0, 200, false, ""},
      {T::WARRIOR_TALENT_TYPE_ZHENG_DANG, 60, 10, 50, 3000, 200, false, "m0 19:100:3000; "},
      {T::WARRIOR_TALENT_TYPE_ZHENG_DANG, 60, 10, 50, 3000, 200, true, "m0 19:20:3000; "},
      // At full HP with a = 50: half the damage, a twentieth on several.
      {T::WARRIOR_TALENT_TYPE_FAN_KUI, 50, 0, 0, 0, 200, false, "hit m0 100; "},
      {T::WARRIOR_TALENT_TYPE_FAN_KUI, 50, 0, 0, 0, 200, true, "hit m0 10; "},
      {T::WARRIOR_TALENT_TYPE_FAN_KUI, 0, 0, 0, 0, 200, false, ""},
      {T::WARRIOR_TALENT_TYPE_YING_HUN, 5, 4000, 9, 0, 200, false, "t 2:9:4000; "},
      {T::WARRIOR_TALENT_TYPE_YING_HUN, 5, 4000, 9, 0, 200, true, "t 2:5:4000; "},
      // The strongest within a, the monster itself first on equal strength.
      {T::WARRIOR_TALENT_TYPE_JU_LING, 50, 2000, 30, 7, 200, false, "m0 21:60:2000; "},
      {T::WARRIOR_TALENT_TYPE_JU_LING, 50, 2000, 30, 7, 200, true, "m0 21:42:2000; "},
      {T::WARRIOR_TALENT_TYPE_YING_JIE, 15, 3000, 5, 0, 200, false, "t 5:15:3000; "},
      {T::WARRIOR_TALENT_TYPE_YING_JIE, 15, 3000, 5, 0, 200, true, "t 5:5:3000; "},
      // int(D x (n a / 100) / (n b / 100 + c) x d): 2000 x 0.01 / 1.06 alone, 2000 x 0.03 / 1.18 on three.
      {T::WARRIOR_TALENT_TYPE_GONG_MING, 1, 6, 1, 1, 2000, false, "hit m0 18; "},
      {T::WARRIOR_TALENT_TYPE_GONG_MING, 1, 6, 1, 1, 2000, true, "hit m0 50; hit m1 50; hit m2 50; "},
      // A hit of 0 makes a blow of 0, which still lands (and draws the tower's roll): only below 0 is none.
      {T::WARRIOR_TALENT_TYPE_GONG_MING, 1, 6, 1, 1, 0, false, "hit m0 0; "},
      {T::WARRIOR_TALENT_TYPE_GONG_MING, 1, 6, 1, 1, 0, true, "hit m0 0; hit m1 0; hit m2 0; "},
      {T::WARRIOR_TALENT_TYPE_PO_KONG, 20, 5000, 8, 0, 200, false, "t 4:20:5000; "},
      {T::WARRIOR_TALENT_TYPE_PO_KONG, 20, 5000, 8, 0, 200, true, "t 4:8:5000; "},
      // Auxiliary kinds roll at a hit and do nothing.
      {T::WARRIOR_TALENT_TYPE_YONG_QI, 5, 10, 5000, 0, 200, false, ""},
      {T::WARRIOR_TALENT_TYPE_YI_JIE, 5, 100, 5000, 0, 200, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.many ? " on several" : " single"));
    // The objects live through all the cases and effects() prints whatever they carry, so a buff
    // left from one case would show up in the next one's string.
    for (auto* object : {static_cast<QXSceneObject*>(tower.get()), static_cast<QXSceneObject*>(m0.get()),
                         static_cast<QXSceneObject*>(m1.get()), static_cast<QXSceneObject*>(m2.get())})
      object->removeObjectAllDebuff(), object->removeObjectAllBuff();
    // Hit points are filled up again because one kind's expected values hold for a monster at full
    // HP, and earlier cases have already hit these monsters.
    for (auto& m : {m0, m1, m2}) m->addHP(m->getMaxHP());
    tower->hits.clear();
    draws.clear();
    auto t = talent(c.kind, c.a, c.b, c.c, c.d);
    t->activeAttackTalent(m0.get(), c.damage, c.many ? &several : nullptr);
    EXPECT_EQ(effects(), c.expected);
    // The roll, then the tower's own critical roll of each of its attacks.
    const bool towerAttacked = c.expected.find("hit ") != std::string::npos;
    // The tower's roll is expected once per attack, not once per target: the case that hits m0, m1
    // and m2 for 50 each still draws just one "tower" after the "talent".
    const std::vector<std::string> drawn =
        towerAttacked ? std::vector<std::string>{"talent", "tower"} : std::vector<std::string>{"talent"};
    EXPECT_EQ(draws, drawn);
    // The talent is new in each case, so the count is this call's alone. A passed roll that finds
    // no target in range, or a kind that does not answer hits, asks for no animation.
    EXPECT_EQ(t->talentAnimationRequests(), c.expected.empty() ? 0 : 1);
  }
}

TEST_F(WarriorTalentTest, ABulletOfAttack200PutsADelayedHitOf60) {
  // Row 1 of the shipped table (value_b 3, value_c 30); bullets count as single hits.
  auto t = talent(WarriorTalentType::WARRIOR_TALENT_TYPE_ZHUI_JI, 2000, 3, 30, 0, 20);
  while (draws.empty() || effects().empty()) t->activeAttackTalent(m0.get(), 200, nullptr);
  EXPECT_EQ(effects(), "m0 21:60:2000; ");
}

TEST_F(WarriorTalentTest, TheStrongestMonsterIsTheOneOfTheLargestHitPointsAndArmour) {
  // The row is copied so that the larger base_hp belongs to the new monster alone; changing the
  // fixture's row in place would alter what the other monsters share.
  auto strongRow = std::make_shared<QXMonsterTemplate>(*row);
  strongRow->base_hp = 500;
  auto strong = std::make_shared<QXMonster>(hooks, 8000, road(), strongRow, 5, 0, QXMonster::NONE,
                                            QXSceneObjectMoveDriver::World{});
  // 40 px from m0, inside the range of 50. The monster goes into both the monster list and the
  // scene's objects.
  strong->setPosition(140, 100);
  scene->monsterList().push_back(strong);
  scene->addSceneObject(strong, 100);
  talent(WarriorTalentType::WARRIOR_TALENT_TYPE_JU_LING, 50, 2000, 30, 7)->activeAttackTalent(m0.get(), 200, nullptr);
  // effects() does not know this monster, so its buff list is read directly. The empty string
  // afterwards shows that m0, which wins when strengths are equal, was passed over this time.
  ASSERT_TRUE(strong->getBuffList());
  EXPECT_EQ(strong->getBuffList()->size(), 1u);
  EXPECT_EQ(effects(), "");
}

TEST_F(WarriorTalentTest, AuxiliaryKindsBuffEveryTowerAndDebuffEveryMonsterOfTheList) {
  using T = WarriorTalentType;
  other = skillTower(record(10002), 50, 100);
  const QXSkill::SceneObjectList towers{tower, other};
  const QXSkill::SceneObjectList monsters{m0, m1};
  // onTowers chooses which list is handed over, and clips is the expected number of animation
  // requests: one per monster affected, none for towers. The same buff number can appear on both
  // sides, as 23 does for two different kinds. A kind given the wrong sort of list, or one that
  // answers only hits, still draws its single roll and leaves no buff.
  struct Case {
    int kind;
    bool onTowers;
    std::string expected;
    std::vector<std::string> drawn;
    int clips;
  } cases[] = {
      {T::WARRIOR_TALENT_TYPE_YONG_QI, true, "t 2:10:5000; t2 2:10:5000; ", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_KUANG_BAO, true, "t 1:10:5000; t2 1:10:5000; ", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_ZHI_HUI, true, "t 5:10:5000; t2 5:10:5000; ", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_AI_XIN, true, "t 22:10:5000; t2 22:10:5000; ", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_WU_WEI, true, "t 24:10:5000; t2 24:10:5000; ", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_ZHU_FU, true, "t 23:10:5000; t2 23:10:5000; ", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_PO_JUN, true, "", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_PO_JUN, false, "m0 8:10:5000; m1 8:10:5000; ", {"talent"}, 2},
      {T::WARRIOR_TALENT_TYPE_ZHONG_CHUANG, false, "m0 25:10:5000; m1 25:10:5000; ", {"talent"}, 2},
      {T::WARRIOR_TALENT_TYPE_ZHI_SHANG, false, "m0 27:10:5000; m1 27:10:5000; ", {"talent"}, 2},
      {T::WARRIOR_TALENT_TYPE_TIAO_XIN, false, "m0 23:10:5000; m1 23:10:5000; ", {"talent"}, 2},
      {T::WARRIOR_TALENT_TYPE_YONG_QI, false, "", {"talent"}, 0},
      {T::WARRIOR_TALENT_TYPE_ZHUI_JI, false, "", {"talent"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    // m2 is left out because it is in neither list and so never gets a buff in this test.
    for (auto* object : {static_cast<QXSceneObject*>(tower.get()), static_cast<QXSceneObject*>(other.get()),
                         static_cast<QXSceneObject*>(m0.get()), static_cast<QXSceneObject*>(m1.get())})
      object->removeObjectAllDebuff(), object->removeObjectAllBuff();
    draws.clear();
    // value_b = 10 becomes the effect and value_c = 5000 the life in ms; value_a = 5 appears in
    // none of the expected strings.
    auto t = talent(c.kind, 5, 10, 5000, 0);
    t->activeAuxiliaryTalent(c.onTowers ? &towers : &monsters);
    EXPECT_EQ(effects(), c.expected);
    EXPECT_EQ(draws, c.drawn);
    EXPECT_EQ(t->talentAnimationRequests(), c.clips);
  }
}

TEST_F(WarriorTalentTest, SilenceAndGoingBackDrawOncePerMonsterAlsoForTheDead) {
  using T = WarriorTalentType;
  m1->setDead(true);
  const QXSkill::SceneObjectList monsters{m0, m1, m2};
  // chance goes in as value_b and is rolled for each monster after the talent's own roll, so three
  // monsters make four draws. A chance of 0 draws the same four and leaves no buff, which keeps
  // the random sequence independent of the outcome.
  struct Case {
    int kind, chance;
    std::string expected;
    std::string extra;
  } cases[] = {
      {T::WARRIOR_TALENT_TYPE_WU_YAN, 100, "m0 14:0:3000; m1 14:0:3000; m2 14:0:3000; ", "talent silence"},
      {T::WARRIOR_TALENT_TYPE_WU_YAN, 0, "", "talent silence"},
      {T::WARRIOR_TALENT_TYPE_YI_JIE, 100, "m0 12:0:3000; m1 12:0:3000; m2 12:0:3000; ", "talent go back"},
  };
  for (const auto& c : cases) {
    // Clearing debuffs is enough here: the second case expects an empty string straight after the
    // first has put a buff on all three monsters.
    for (auto& m : monsters) m->removeObjectAllDebuff();
    draws.clear();
    talent(c.kind, 0, c.chance, 3000, 0)->activeAuxiliaryTalent(&monsters);
    EXPECT_EQ(effects(), c.expected) << c.kind;
    EXPECT_EQ(draws, (std::vector<std::string>{"talent", c.extra, c.extra, c.extra})) << c.kind;
  }
}

TEST_F(WarriorTalentTest, TwoTalentsDrawTwoRollsForEveryHitInTheirOrder) {
  auto first = talent(WarriorTalentType::WARRIOR_TALENT_TYPE_ZHUI_JI, 1000, 3, 30, 0, 0);
  auto second = talent(WarriorTalentType::WARRIOR_TALENT_TYPE_YONG_QI, 5, 10, 5000, 0, 0);
  // Only the difference is compared, so draws made during set-up do not matter: 3 hits x 2 talents
  // = 6. The second talent is of a kind that does nothing at a hit, yet it uses up its draw as
  // well.
  const auto before = seed->getCount();
  for (int hit = 0; hit < 3; ++hit) {
    first->activeAttackTalent(m0.get(), 200, nullptr);
    second->activeAttackTalent(m0.get(), 200, nullptr);
  }
  EXPECT_EQ(seed->getCount() - before, 6);
  EXPECT_EQ(effects(), "") << "trigger 0 never fires";
}

TEST_F(WarriorTalentTest, NothingIsDrawnWithoutALiveTowerMonsterOrList) {
  // With a trigger of 100 a call that got as far as the roll would leave a draw. For the list
  // calls the draws are the real check, since this kind puts no buff on a list in any case.
  auto t = talent(WarriorTalentType::WARRIOR_TALENT_TYPE_ZHUI_JI, 1000, 3, 30, 0);
  const QXSkill::SceneObjectList empty;
  t->activeAuxiliaryTalent(nullptr);
  t->activeAuxiliaryTalent(&empty);
  t->activeAttackTalent(nullptr, 200, nullptr);
  m2->setDead(true);
  t->activeAttackTalent(m2.get(), 200, nullptr);
  // Switched off last, because an inactive tower alone stops both calls and would hide the reasons
  // tested above. m0 is still alive, so the tower is the only cause left for the hit on it.
  tower->setActivity(false);
  t->activeAttackTalent(m0.get(), 200, nullptr);
  t->activeAuxiliaryTalent(&several);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(effects(), "");
}

TEST_F(WarriorTalentTest, BarricadesShareOneCoolDownInTheBattleAndDrawTheirRollAllTheSame) {
  // Two separate talents, so a cool-down kept in each of them would let the second one pass at its
  // first hit. At 40 ms a tick, 7000 ms is 175 ticks.
  auto first = talent(WarriorTalentType::WARRIOR_TALENT_TYPE_ZHANG_BI, 3, 1, 7000, 0);
  auto second = talent(WarriorTalentType::WARRIOR_TALENT_TYPE_ZHANG_BI, 3, 1, 7000, 0);
  EXPECT_EQ(battle_->barricadeTick, -10000) << "far in the past when the battle starts";
  ticks(5);
  first->activeAttackTalent(m0.get(), 200, nullptr);
  EXPECT_EQ(battle_->barricadeTick, 5);
  ticks(100);  // 4000 ms, within 7000
  second->activeAttackTalent(m0.get(), 200, nullptr);
  // A refused attempt leaves the tick at 5, so it does not prolong the wait. The next try at tick
  // 180 is exactly 175 ticks after the first, and the limit itself counts as passed.
  EXPECT_EQ(battle_->barricadeTick, 5);
  ticks(75);  // 7000 ms since the first
  second->activeAttackTalent(m0.get(), 200, nullptr);
  EXPECT_EQ(battle_->barricadeTick, 180);
  // Three hits, three rolls: the one refused by the cool-down has drawn too.
  EXPECT_EQ(draws.size(), 3u);
  // A clock that restarted leaves the cool-down behind it.
  battle_->barricadeTick = tick() + 50;
  first->activeAttackTalent(m0.get(), 200, nullptr);
  EXPECT_EQ(battle_->barricadeTick, tick());
}

}  // namespace
