// Towers the player does not place: the map's own towers (created on the
// first tick, joining at the ninth, half their cost charged), summoned
// warriors (never counted, gone without refund when their life is over), the
// copy skill's swap and its timer, and kills by a skill credited to the
// tower behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/module/BattleSession.h"
#include "battle/skills/QXSkillRandom.h"
#include "battle/skills/QXWarriorSkill.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/RegistryLookup.h"
#include "tests/battle/ScenePlacementFixture.h"

namespace {

// Skills are cast here by calling active() directly, so a test knows the exact cast tick and
// counts joins and timers from it, at 25 ticks a second (40 ms a tick).
class SceneSkillTowersTest : public battletest::ScenePlacementFixture {
 protected:
  // A caster reaches one of these rows through the skill_id of its warrior row. The default
  // warriors all have skill_id 0, so a test that casts adds its own warrior row first.
  SceneSkillTowersTest() {
    // Copy: 1000 ms, bonus by quality b..e; summon: warrior 10002 for 400 ms with attack 77.
    QXTemplateDataManager::instance()->warriorSkillLoader = std::make_shared<QXTextLoader<QXWarriorSkillTemplate>>(
        tables::TableBytes{"warrior_skill_id\ttype\tvalue_a\tvalue_b\tvalue_c\tvalue_d\tvalue_e\teffect_value\n"
                           "9023\t23\t1000\t11\t22\t33\t44\t0\n"
                           "9016\t16\t10002\t400\t77\t0\t0\t0\n"},
        nullptr);
    QXSkillRandom::setTrace([this](std::string_view what) { draws.emplace_back(what); });
  }
  // The trace callback holds this, so it must be taken out before the fixture's draws list is
  // gone.
  ~SceneSkillTowersTest() override { QXSkillRandom::setTrace({}); }

  // A caster of the skill that is not on the clock (it never shoots by itself).
  std::shared_ptr<QXTower> idleCaster(int skillWarrior, int row, int col) {
    // Setting the tower on the cell by hand bypasses addTower: no reservation, no queue, and
    // getTowerCount() does not include it.
    const auto at = scene->battleMapData()->getGridAt(row, col);
    // This also files the caster's warrior among the player's records as user warrior 700, which
    // matters wherever the copy skill looks for candidates.
    auto tower = scene->createTower("10001", at, record("10001", skillWarrior, 700));
    at->tower = tower;
    return tower;
  }
  // A fight without a wait: its one slime walks from tick 1 on.
  std::shared_ptr<QXMonster> fightWithAMonster() {
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
    build(0);
    scene->playGame();
    // front() needs a monster in the list, so the run has to go past the tick that brings it.
    runTo(2);
    return scene->monsterList().front();
  }
  // A target for fights begun with startFight, whose long wait keeps the waves back while the
  // skill still needs a monster to be built with.
  std::shared_ptr<QXMonster> looseMonster() {
    const auto monster = tables::lookup(&QXTemplateDataManager::monsterLoader, 13001);
    return scene->createMonster(100, scene->battleSceneData().monsterRoadPathMap.at(101), monster, 5, 0, nullptr);
  }
  // In a depth strip of the scene.
  static bool filed(const QXTower& tower) { return tower.parent() != nullptr; }
  std::vector<std::string> draws;
};

TEST_F(SceneSkillTowersTest, TheMapsTowersAreMadeOnTheFirstTickJoinAtTheNinthAndCostHalf) {
  // The row has to be in the table before the fight starts, because the first tick already makes
  // the map's towers.
  setWarriorRows(kNpcWarriorRow);
  record("10001", 10002, 502, 9);
  hpResult = 7;  // the level formula's answer
  startFight(1000);
  const auto npc = cell(0, 5)->tower;
  ASSERT_TRUE(npc);
  EXPECT_TRUE(npc->getBattleWarriorInfo()->isNPC());
  EXPECT_FALSE(npc->getBattleWarriorInfo()->mouseEnabled());
  EXPECT_EQ(npc->getBattleWarriorInfo()->lvl(), 7);
  // Other formulas are recorded in calls as well, so the level formula is looked up by name. The
  // player's two warriors, levels 1 and 9, fill the first arguments; the two empty places are
  // passed as 0.
  const auto level = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.name == "npc_warrior_lv"; });
  ASSERT_NE(level, calls.end());
  EXPECT_EQ(level->args, (FormulaArgs{{"warrior1_lv", 1}, {"warrior2_lv", 9}, {"warrior3_lv", 0}, {"warrior4_lv", 0}}));
  // 125 / 2 = 62.5 is cut to 62, leaving 938. It is already gone at tick 5, before the tower
  // joins.
  EXPECT_EQ(scene->fightPower(), 1000 - 62) << "half of 125, cut";
  EXPECT_EQ(scene->getTowerCount(), 0);
  // Made at tick 1 plus the delay of 8 ticks gives tick 9, so both sides of that edge are checked.
  runTo(8);
  EXPECT_EQ(scene->getTowerCount(), 0);
  runTo(9);
  EXPECT_EQ(scene->getTowerCount(), 1);
  EXPECT_EQ(scene->fightPower(), 1000 - 62) << "not charged at the join";
  EXPECT_EQ(scene->battleSceneData().getUserTowerCount("10001"), 1);
  // The map's tower raises the user's total but has no entry by user warrior, so it uses up
  // nothing of the limit per warrior.
  EXPECT_TRUE(scene->battleSceneData().warriorCountMap.empty());
  EXPECT_FALSE(scene->addTower(cell(0, 5), warrior.get())) << "no placement on the map's tower";
}

TEST_F(SceneSkillTowersTest, NoMapTowersOnlineOrInRandomFights) {
  setWarriorRows(kNpcWarriorRow);
  struct Case {
    int type;
    bool random;
  };
  // Each case turns on just one of the two conditions, so either must be enough by itself to keep
  // the map's towers away.
  for (const Case c : {Case{BattleSession::FIGHT_TYPE_ONLINE, false}, Case{BattleSession::FIGHT_TYPE_SINGLE, true}}) {
    SCOPED_TRACE(c.type);
    BattleSession::isRandomFight() = c.random;
    params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
    build(600000, c.type);
    scene->playGame();
    // Tick 10 is past the join at the ninth, and the full 1000 energy rules out the charge of 62
    // too.
    runTo(10);
    EXPECT_EQ(cell(0, 5)->tower, nullptr);
    EXPECT_EQ(scene->fightPower(), 1000);
    scene->dispose();
    scene.reset();
    BattleContext::close();
  }
  // The flag is static and outlives the fixture; left on, it would turn later tests in the same
  // process into random fights.
  BattleSession::isRandomFight() = false;
}

TEST_F(SceneSkillTowersTest, ASummonedWarriorJoinsUncountedAndGoesWithoutRefundWhenItsLifeIsOver) {
  const auto monster = fightWithAMonster();
  // The monster walks on as ticks run, so its cell is taken before the cast and kept in target for
  // all later checks.
  const QXGrid* at = monster->getCurrentGrid();
  ASSERT_NE(at, nullptr);
  const auto target = scene->battleMapData()->getGridAt(at->rowIndex, at->colIndex);
  const auto caster = idleCaster(0, 0, 1);
  record("10001", 10001, 0);  // the summoned record is none of these
  // Starting from an empty map lets the last check show that the summoned warrior never left an
  // entry.
  scene->battleSceneData().warriorCountMap.clear();

  // Type 16 through the skill: value_a the warrior, value_b its life, value_c its attack.
  setWarriorRows("20016\tsummoner\t9016\t50\t1\n");
  const auto summoner = idleCaster(20016, 1, 1);
  auto skill = std::make_shared<QXWarriorSkill>(*summoner, *monster, 0, 0);
  const int cast = tick();
  skill->active();
  const auto summoned = target->tower;
  ASSERT_TRUE(summoned);
  EXPECT_TRUE(summoned->getBattleWarriorInfo()->addBySkill());
  EXPECT_EQ(summoned->getBattleWarriorInfo()->warriorID(), 10002);
  EXPECT_EQ(summoned->getAttack(), 77);
  // No tick has run since the first cast, so the monster is still on the same cell and the second
  // cast meets the warrior standing there.
  auto again = std::make_shared<QXWarriorSkill>(*summoner, *monster, 0, 0);
  again->active();
  EXPECT_EQ(target->tower, summoned) << "no second warrior on a taken cell";

  // A summoned warrior waits the same 8 ticks as a placement. The two casters set by hand are not
  // counted, so the 1 is the summoned one.
  runTo(cast + 8);
  EXPECT_EQ(scene->getTowerCount(), 1);
  EXPECT_EQ(scene->battleSceneData().getUserTowerCount("10001"), 1);
  const int power = scene->fightPower();
  // 400 ms are 10 ticks, counted from the join and not from the cast: cast at 2, joined at 10,
  // gone at 20.
  runTo(cast + 8 + 10);  // 400 ms after it joined
  EXPECT_EQ(target->tower, nullptr);
  EXPECT_FALSE(summoned->activity());
  EXPECT_EQ(scene->getTowerCount(), 0);
  EXPECT_EQ(scene->fightPower(), power) << "no refund";
  EXPECT_EQ(scene->battleSceneData().getUserTowerCount("10001"), 0) << "its removal lowers the count";
  EXPECT_TRUE(scene->battleSceneData().warriorCountMap.empty());
  (void)caster;
}

TEST_F(SceneSkillTowersTest, TheCopySkillSwapsTheCasterForAnotherWarriorUntilItsTimerBringsItBack) {
  setWarriorRows("20023\tcopier\t9023\t50\t1\n");
  startFight(1000);
  const auto caster = idleCaster(20023, 0, 1);
  // The swap takes the caster out of its depth strip and later files it again, so it must be filed
  // and complete before the cast.
  scene->addSceneObject(caster);
  caster->createTowerOk();
  caster->setStarLevel(3);
  // Candidates: 10001 (white: value_b), 10002 (blue: value_d), 10003 (gold: value_e); never the caster's own.
  record("10001", 10002, 502);
  record("10001", 10003, 503);
  // The caster's warrior under another user warrior id (504 against 700) must not be chosen
  // either.
  record("10001", 20023, 504);
  const auto monster = looseMonster();
  auto skill = std::make_shared<QXWarriorSkill>(*caster, *monster, 0, 0);
  draws.clear();
  const int cast = tick();
  skill->active();
  EXPECT_EQ(std::count(draws.begin(), draws.end(), "copy tower"), 1);
  const auto copy = caster->getCopyTower();
  ASSERT_TRUE(copy);
  const auto& info = *copy->getBattleWarriorInfo();
  EXPECT_TRUE(info.isCopy());
  // The draw decides which candidate comes, so any of the three is accepted and the bonus is
  // checked against the one chosen.
  const std::map<int, int> bonus{{10001, 11}, {10002, 33}, {10003, 44}};
  ASSERT_TRUE(bonus.contains(info.warriorID())) << info.warriorID();
  EXPECT_EQ(info.copyTowerAdd(), bonus.at(info.warriorID()));
  EXPECT_EQ(copy->getCurrentStarLevel(), 3);
  EXPECT_TRUE(copy->isCreateTowerComplete());
  EXPECT_TRUE(filed(*copy));
  EXPECT_FALSE(filed(*caster));
  EXPECT_EQ(cell(0, 1)->tower, caster) << "the caster keeps its cell";

  // With the cast at tick 5, the copy still stands at 29 and is gone at 30.
  runTo(cast + 24);
  EXPECT_EQ(caster->getCopyTower(), copy);
  runTo(cast + 25);  // ceil(1000 x 25 / 1000)
  EXPECT_EQ(caster->getCopyTower(), nullptr);
  EXPECT_TRUE(copy->isDisposed());
  EXPECT_TRUE(filed(*caster));
  EXPECT_FALSE(filed(*copy));
}

// Quality 1 to 3 take value_b to value_d, purple and gold value_e; red and a
// quality outside the table get no bonus at all (not value_e).
TEST_F(SceneSkillTowersTest, TheCopysBonusFollowsTheChosenWarriorsQualityAndRedGetsNone) {
  setWarriorRows("20023\tcopier\t9023\t50\t1\n"
                 "10004\tgreen\t0\t60\t2\n"
                 "10005\tpurple\t0\t60\t4\n"
                 "10006\tred\t0\t60\t6\n"
                 "10007\tnone\t0\t60\t0\n");
  startFight(1000);
  const auto caster = idleCaster(20023, 0, 1);
  scene->addSceneObject(caster);
  caster->createTowerOk();
  const auto monster = looseMonster();
  const struct {
    int warrior;
    int bonus;
  } cases[] = {{10001, 11}, {10004, 22}, {10002, 33}, {10005, 44}, {10003, 44}, {10006, 0}, {10007, 0}};
  int userWarrior = 600;
  for (const auto& c : cases) {
    // Emptying the records also drops user warriors 501 and 700, so the draw can only land on the
    // warrior added next.
    records->removeAll();
    record("10001", c.warrior, ++userWarrior);  // the one candidate
    const int cast = tick();
    std::make_shared<QXWarriorSkill>(*caster, *monster, 0, 0)->active();
    const auto copy = caster->getCopyTower();
    ASSERT_TRUE(copy) << c.warrior;
    EXPECT_EQ(copy->getBattleWarriorInfo()->warriorID(), c.warrior);
    EXPECT_EQ(copy->getBattleWarriorInfo()->copyTowerAdd(), c.bonus) << "quality of warrior " << c.warrior;
    runTo(cast + 25);
    ASSERT_EQ(caster->getCopyTower(), nullptr) << "the copy is over before the next case";
  }
}

TEST_F(SceneSkillTowersTest, ACopyWithoutCandidatesDrawsNothingAndASoldCasterTakesItsCopyAlong) {
  setWarriorRows("20023\tcopier\t9023\t50\t1\n");
  startFight(1000);
  // idleCaster files its record after this, so the caster's own warrior is the only one left and
  // there is no candidate.
  records->removeAll();  // the caster's is the player's only warrior
  const auto caster = idleCaster(20023, 0, 1);
  scene->addSceneObject(caster);
  caster->createTowerOk();
  const auto monster = looseMonster();
  draws.clear();
  std::make_shared<QXWarriorSkill>(*caster, *monster, 0, 0)->active();
  EXPECT_EQ(std::count(draws.begin(), draws.end(), "copy tower"), 0) << "no other warrior";
  EXPECT_EQ(caster->getCopyTower(), nullptr);
  EXPECT_TRUE(filed(*caster));

  record("10001", 10002, 502);
  const int cast = tick();
  std::make_shared<QXWarriorSkill>(*caster, *monster, 0, 0)->active();
  const auto copy = caster->getCopyTower();
  ASSERT_TRUE(copy);
  // The cell still holds the caster and not the copy, so a removal by cell has to reach the copy
  // through its caster.
  scene->doRemoveTower(scene->battleMapData()->getGridAt(0, 1));
  EXPECT_TRUE(copy->isDisposed());
  // The copy's timer would be due at cast + 25; running past it shows that the sale has ended the
  // swap for good.
  runTo(cast + 30);
  EXPECT_FALSE(filed(*caster)) << "the timer brings back no sold caster";
}

TEST_F(SceneSkillTowersTest, AKillByATowersSkillIsCreditedToTheTowerBehindIt) {
  const auto monster = fightWithAMonster();
  const auto tower = idleCaster(0, 0, 1);
  auto skill = std::make_shared<QXWarriorSkill>(*tower, *monster, 0, 0);
  skill->userID = "10001";
  // Read before the hit, so the difference is what the kill alone brings.
  const int power = scene->fightPower();
  skill->attackSceneObject(*monster, 1e6, 0);
  EXPECT_FALSE(monster->activity());
  EXPECT_EQ(scene->fightPower(), power + 105) << "the tower's gain formula, not the plain drop of 5";
  // back() is the last formula asked, so a formula called after the gain would break this check.
  EXPECT_EQ(calls.back().name, "battle_energy_gain");
  EXPECT_GT(tower->damageStatistics(), 0);
}

}  // namespace
