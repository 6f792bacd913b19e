// Waves and monsters on the scene: spawn ticks and ids, spawning on every
// road in road order, the hit points by fight type, the wave starts and
// their energy, the early-call bonus, kill energy, treasure-box kinds, lives
// lost and the focus operation.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/objects/QXTower.h"
#include "battle/scene/UserOperation.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "templates/RegistryLookup.h"
#include "tests/battle/SceneWavesFixture.h"

namespace {

using Op = UserOperation;

// Plays born rows on the fixture map and checks the monsters, counters and energy that result at
// exact ticks. A case fills params first, then build makes the scene from them, playGame starts it
// and runTo advances it; cases about a single rule call the scene's method without playing. A tick
// is 40 ms and the first wave starts at tick 1, so a row with an interval of 1000 ms spawns at 1,
// 26 and 51. Formula calls land in the fixture's list, where a case reads the names and arguments
// the scene passed.
class SceneWavesTest : public battletest::SceneWavesFixture {
 protected:
  int spawned() const { return static_cast<int>(scene->monsterList().size()); }
  // Returned as a mutable reference because the cases index its maps with [], which a const object
  // would not allow.
  BattleData& data() { return scene->battleSceneData(); }
};

// An interval that is no whole number of ticks is rounded up: 666 / 40 = 16.65 gives 17. Spawns
// come at 1, 18 and 35, and the row ends at 35 + 17 = 52. The pairs hold each count on both its
// first and its last tick.
TEST_F(SceneWavesTest, ARowSpawnsEveryIntervalAndIsFinishedOneIntervalAfterItsLast) {
  params.monsterBornTemplates = {row(1, 101, "13001,13001,13001,", 666)};
  build(0);
  scene->playGame();
  // 666 ms are 17 ticks; the wave starts at tick 1.
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {17, 1}, {18, 2}, {34, 2}, {35, 3}, {51, 3}};
  for (const auto& [t, count] : expected) {
    runTo(t);
    EXPECT_EQ(spawned(), count) << "tick " << t;
    EXPECT_FALSE(data().monsterBatchFinishedMap[1]) << "tick " << t;
  }
  runTo(52);
  EXPECT_TRUE(data().monsterBatchFinishedMap[1]);
  // The row's timer is gone once the row is finished.
  EXPECT_EQ(scene->spawnTimerCount(), 0U);
  EXPECT_EQ(ids(), (std::vector<int>{1001, 1002, 1003}));
  EXPECT_EQ(data().batchMonsterInfos.at(1)->monsterShowCount, 3);
  EXPECT_EQ(data().batchMonsterInfos.at(1)->monsterTotalCount, 3);
  for (const auto& m : scene->monsterList()) EXPECT_EQ(m->batchIndex, 1);
}

// Start 100 stands for every road, 102 for one, and 150 has no road. The first row therefore
// spawns two monsters at each firing, one for each road, and each of them counts towards the
// wave's total.
TEST_F(SceneWavesTest, EveryRoadRowsSpawnOnEachRoadInStartOrderWithTheSameHitPoints) {
  params.monsterBornTemplates = {row(1, 100, "13001,13002,", 1000), row(1, 102, "13002,", 0),
                                 row(1, 150, "13001,")};  // a start without a road spawns nothing
  build(0);
  scene->playGame();
  runTo(1);
  const auto& roads = data().monsterRoadPathMap;
  ASSERT_EQ(roads.size(), 2U);
  // Rows in order: the every-road row's first firing (roads 101, 102), then the 102 row.
  ASSERT_EQ(ids(), (std::vector<int>{1001, 1002, 1003}));
  const auto& list = scene->monsterList();
  EXPECT_EQ(list[0]->getRoadPath(), roads.at(101));
  EXPECT_EQ(list[1]->getRoadPath(), roads.at(102));
  EXPECT_EQ(list[2]->getRoadPath(), roads.at(102));
  // b_num is the wave index - 1 when the monster spawns: wave 1 has started, so 1.
  EXPECT_EQ(list[0]->getMaxHP(), 110);
  EXPECT_EQ(list[1]->getMaxHP(), 110);
  EXPECT_EQ(list[0]->getDropFood(), 5);
  // 1000 ms are 25 ticks, so the second firing comes at 1 + 25. It adds two monsters to the three
  // there, and index 3 is the first of them.
  runTo(26);  // the every-road row's second monster, on both roads
  EXPECT_EQ(spawned(), 5);
  EXPECT_EQ(scene->monsterList()[3]->getMonsterTemplateID(), 13002);
  const auto& info = *data().batchMonsterInfos.at(1);
  EXPECT_EQ(info.monsterShowCount, 5);
  EXPECT_EQ(info.monsterTotalCount, 2 * 2 + 1) << "rows times roads; the road-less start counts none";
}

// Asks for the hit points directly, with no wave started, so b_num is 0. The cases pin which
// formula a fight type uses, the arguments it gets and how the result becomes an integer: 321.9 is
// cut to 321, and -4 gives the largest 32-bit value. The single-fight cases ignore their result
// field, as the fixture computes monster_hp itself: 100 + 10 * 0 = 100.
TEST_F(SceneWavesTest, HitPointsComeFromTheFormulaOfTheFightType) {
  struct Case {
    int type;
    bool random;
    std::vector<std::string> formulas;
    FormulaArgs args;  // of the last formula
    double result;
    std::int32_t hp;
  } cases[] = {
      {BattleSession::FIGHT_TYPE_SINGLE, false, {"monster_hp"},
       {{"m_base_hp", 100}, {"t_hp_add", 0.25}, {"m_batch_hp_add", 0.5}, {"t_lv", 7}, {"b_num", 0},
        {"toll_star_lv", 2}, {"random_toll", 0}}, 0, 100},
      {BattleSession::FIGHT_TYPE_SINGLE, true, {"monster_hp"},
       {{"m_base_hp", 100}, {"t_hp_add", 0.25}, {"m_batch_hp_add", 0.5}, {"t_lv", 30}, {"b_num", 0},
        {"toll_star_lv", 2}, {"random_toll", 1}}, 0, 100},
      {BattleSession::FIGHT_TYPE_ONLINE, false, {"team_battle_monster_hp"},
       {{"m_base_hp", 100}, {"t_hp_add", 0.25}, {"m_batch_hp_add", 0.5}, {"battle_difficult", 3}}, 321.9, 321},
      {BattleSession::FIGHT_TYPE_ONLINE, false, {"team_battle_monster_hp"},
       {{"m_base_hp", 100}, {"t_hp_add", 0.25}, {"m_batch_hp_add", 0.5}, {"battle_difficult", 3}}, -4, 2147483647},
      {BattleSession::FIGHT_TYPE_TRIALS_FIGHT, false, {"monster_trials_monster_hp"},
       {{"m_base_hp", 100}, {"m_batch_hp_add", 0.5}, {"monster_trials_wave_hp_add", 0}}, 77, 77},
      {BattleSession::FIGHT_TYPE_ACTIVITY, false, {"fest_stage_monster_hp"},
       {{"m_base_hp", 100}, {"m_batch_hp_add", 0.5}, {"manor_lv", 30}, {"fest_stage_num", 7}}, 55, 55},
      {BattleSession::FIGHT_TYPE_BOSS_FIGHT, false, {"fight_num_hpadd", "boss_battle_hpadd"},
       {{"boss_monster_hpadd", 0.5}, {"sever_average_hpadd", 0}, {"fight_num_hpadd", 2.5}}, 2.5, 250},
  };
  // These inputs reappear in the expected arguments: star 2, manor level 30 as t_lv when the
  // tollgate is random, difficulty 3, and boss count 4 as win_num.
  params.tollgateStar = 2;
  params.fightInputs.manorLevel = 30;
  params.fightInputs.battleDifficult = 3;
  params.fightInputs.bossBattleCount = 4;
  params.monsterBornTemplates = {row(1, 101, "13001,")};
  for (const auto& c : cases) {
    if (scene) scene->dispose();
    // Replaces the fixture's shape altogether, so the map size and centre are repeated beside the
    // level and hp_add this case needs.
    shapeTollgate = [](QXTollgateTemplate& t) {
      t.row_num = 6;
      t.col_num = 6;
      t.centre_point = "2,2";
      t.level = 7;
      t.hp_add = 0.25;
    };
    params.randomTollagte = c.random;
    // The formula callback reads this member at each call, so setting it here is enough to change
    // the answer.
    hpResult = c.result;
    build(600000, c.type);
    // Cleared after build, so that only the calls made for this one monster are compared.
    calls.clear();
    const auto monster = tables::lookup(&QXTemplateDataManager::monsterLoader, 13001);
    ASSERT_TRUE(monster);
    const std::int32_t hp = scene->conputeMonsterMaxHP(*params.monsterBornTemplates[0], *monster);
    EXPECT_EQ(hp, c.hp) << "type " << c.type;
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.name);
    EXPECT_EQ(names, c.formulas) << "type " << c.type;
    if (!calls.empty()) {
      EXPECT_EQ(calls.back().args, c.args) << "type " << c.type;
    }
    // A boss fight chains two formulas: the answer to the first, 2.5, is the fight_num_hpadd
    // argument of the second. The final 2.5 multiplies the base of 100, giving 250.
    if (c.type == BattleSession::FIGHT_TYPE_BOSS_FIGHT) {
      EXPECT_EQ(calls.front().args.at("win_num"), 4);
    }
  }
}

// The first row of a wave speaks for it: its 300 is paid and the 999 of the second row is not.
// Wave 1 starts without its 9000 ms wait; wave 2 keeps its own and pays 200 on starting.
TEST_F(SceneWavesTest, WavesStartAfterTheirWaitAndPayTheirBeginFoodOnce) {
  params.monsterBornTemplates = {row(1, 101, "13001,", 0, 9000, 300), row(1, 101, "13001,", 0, 0, 999),
                                 row(2, 101, "13001,", 0, 5996, 200)};
  build(0);
  EXPECT_EQ(scene->fightPower(), 300) << "paid at set-up";
  scene->playGame();
  runTo(1);
  EXPECT_EQ(scene->getLastBornMonsterTick(), 1) << "wave 1 ignores its wait";
  EXPECT_EQ(scene->fightPower(), 300) << "and does not pay again; its second row pays nothing";
  EXPECT_EQ(data().getBatchIndex(), 2);
  runTo(150);
  EXPECT_EQ(data().getBatchIndex(), 2);
  // The wait is rounded up to 150 ticks and counted from tick 1, hence 151 and not 150.
  runTo(151);  // 5996 ms are 149.9 ticks after the first wave's start
  EXPECT_EQ(scene->getLastBornMonsterTick(), 151);
  EXPECT_EQ(scene->fightPower(), 500);
  EXPECT_EQ(ids(), (std::vector<int>{1001, 1002, 1003}));
  EXPECT_EQ(scene->monsterList()[0]->getMaxHP(), 110);
  // The index has moved to 3 by the time wave 2 spawns, so b_num is 2 and the formula gives 100 +
  // 10 * 2.
  EXPECT_EQ(scene->monsterList()[2]->getMaxHP(), 120) << "b_num is the wave index - 1 at the spawn";
  runTo(153);
  EXPECT_TRUE(data().bornMonsterFinished);
  EXPECT_EQ(data().getBatchIndex(), 3);
}

// Wave 2 would wait 60000 ms, or 1500 ticks, so its start at 19 can come only from the call. The
// earlier wave is not cut short by it.
TEST_F(SceneWavesTest, AForcedWavePaysForWhatThePreviousWaveHadNotShownAndBothKeepSpawning) {
  params.monsterBornTemplates = {row(1, 101, "13001,13001,13001,13001,", 1000),
                                 row(2, 102, "13002,13002,", 2000, 60000)};
  build(0);
  scene->playGame();
  runTo(10);
  EXPECT_FALSE(scene->isCanDoNextBatch) << "false before the first kill";
  // Stands in for the kills that would grant the permission; starting the forced wave takes it
  // away again.
  scene->isCanDoNextBatch = true;
  scene->nextBatch();
  runTo(19);  // queued at 10, runs at 18, the wave starts at 19
  EXPECT_EQ(scene->getLastBornMonsterTick(), 19);
  // Only the monster of tick 1 is on the scene at tick 19, as the next is due at 26. The bonus is
  // 3 * 2000 / 1000 = 6.
  EXPECT_EQ(scene->fightPower(), 3 * 2000 / 1000) << "three of four monsters not shown, 2000 ms each";
  EXPECT_FALSE(scene->isCanDoNextBatch);
  runTo(76);
  EXPECT_EQ(ids().size(), 4U + 2U) << "wave 1 at 1, 26, 51 and 76, wave 2 at 19 and 69";
  int wave1 = 0;
  for (const auto& m : scene->monsterList()) wave1 += m->batchIndex == 1;
  EXPECT_EQ(wave1, 4);
}

// Reports kills directly and follows the energy: 5 for the first, 105 for the second, 110 in all.
// The permission for the next wave turns on at 2 of 4 killed, counted against the whole wave and
// not against the monsters shown so far.
TEST_F(SceneWavesTest, AKillPaysTheDropOrTheTowersGainOnceAndDecidesTheNextWavePermission) {
  params.monsterBornTemplates = {row(1, 101, "13001,13001,13001,13001,", 1000), row(2, 101, "13001,", 0, 60000)};
  build(0);
  scene->playGame();
  runTo(26);
  ASSERT_EQ(spawned(), 2);
  // Both are held as shared pointers before any kill is reported, so they stay valid whatever the
  // scene does with its own list, even for the second report.
  auto first = scene->monsterList()[0];
  auto second = scene->monsterList()[1];
  EXPECT_EQ(scene->onMonsterDead("10001", *first, nullptr), 5) << "no tower: the plain drop";
  EXPECT_FALSE(scene->isCanDoNextBatch) << "1 of 4 killed";
  EXPECT_EQ(scene->onMonsterDead("10001", *first, nullptr), 0) << "reported twice, paid once";
  auto tower = std::make_shared<QXTower>("10001");
  EXPECT_EQ(scene->onMonsterDead("10001", *second, tower.get()), 105);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().name, "battle_energy_gain");
  EXPECT_EQ(calls.back().args.at("base_energy"), 5);
  EXPECT_EQ(scene->fightPower(), 110);
  EXPECT_TRUE(scene->isCanDoNextBatch) << "half of the wave killed";
  EXPECT_EQ(data().batchMonsterInfos.at(1)->monsterDeadCount, 2);
  // The wave's set of living monsters is empty although two are still to spawn, so an empty set
  // does not mean the wave is over.
  EXPECT_EQ(data().batchMonsterInfos.at(1)->batchMonsters.size(), 0U);

  tower->setActivity(false);
  // Brings in the third monster, which is the last in the list.
  runTo(51);
  EXPECT_EQ(scene->onMonsterDead("10001", *scene->monsterList().back(), tower.get()), 5)
      << "a tower no longer active pays the plain drop";
}

// Each monster tries the kinds in turn until a draw hits, skipping those at their limit. The first
// takes copper on 0.04. The second misses copper on 0.9, skips silver with its limit of 0, and
// takes gold on 0.02. The third takes copper on 0.01. Copper and gold are then used up, so the
// last two draw nothing.
TEST_F(SceneWavesTest, TreasureBoxKindsTryCopperThenSilverThenGoldWithTheInjectedSource) {
  BattleSession::isRandomFight() = true;
  BattleSession::currentTollgateMonsterCount() = 40;
  std::deque<double> draws = {0.04, 0.9, 0.02, 0.01};
  int drawn = 0;
  params.boxRandom = [&] {
    ++drawn;
    const double d = draws.front();
    draws.pop_front();
    return d;
  };
  build(600000);
  scene->setBoxMonsterLimit(QXMonster::GOLD, 1);
  scene->setBoxMonsterLimit(QXMonster::SILVER, 0);
  scene->setBoxMonsterLimit(QXMonster::COPPER, 2);
  const auto row = tables::lookup(&QXTemplateDataManager::monsterLoader, 13001);
  const auto road = data().monsterRoadPathMap.at(101);
  // Boxes must leave the fight's generator alone, so its count is compared before and after.
  const auto before = BattleContext::current().fightRandomSeed().getCount();
  std::vector<int> kinds;
  for (int i = 0; i < 5; ++i) kinds.push_back(scene->createMonster(100, road, row, 5, 0, nullptr)->boxType());
  EXPECT_EQ(kinds, (std::vector<int>{QXMonster::COPPER, QXMonster::GOLD, QXMonster::COPPER, QXMonster::NONE,
                                     QXMonster::NONE}));
  EXPECT_EQ(drawn, 4) << "a kind at its limit draws nothing";
  EXPECT_EQ(BattleContext::current().fightRandomSeed().getCount(), before) << "never the fight's generator";
  EXPECT_EQ(scene->monsterIDIndex(), 1005) << "monsters not put on the scene still use their ids";
  // Session-wide state, put back so that later cases do not start in a random fight.
  BattleSession::isRandomFight() = false;
}

// The monster costs 3 lives and 2 are left, so the text stops at 0 instead of showing -1, and the
// end of the battle is reported once, with false.
TEST_F(SceneWavesTest, ALeakPastTheLivesLeftLosesTheFightAndShowsNoLivesLeft) {
  params.monsterBornTemplates = {row(1, 101, "13002,")};
  std::vector<bool> ends;
  QXFunctionManager::instance().registerFunction(QXGlobaldef::BATTLE_END, QXFunctionId{this, this},
                                                 [&](const QXFunctionArgs& args) { ends.push_back(args.get<bool>(0)); });
  build(600000, BattleSession::FIGHT_TYPE_SINGLE, 2);
  EXPECT_EQ(scene->lastLifeText, "2/2");
  const auto bat = tables::lookup(&QXTemplateDataManager::monsterLoader, 13002);
  scene->onMonsterLose(*bat);
  EXPECT_EQ(scene->lastLifeText, "0/2");
  EXPECT_EQ(ends, std::vector<bool>{false});
  // The callback writes to a local vector, while the function manager lives on after the test. It
  // must be removed under the same id it was registered with.
  QXFunctionManager::instance().removeFunction(QXGlobaldef::BATTLE_END, QXFunctionId{this, this});
}

// Both requests are made at tick 2 and take effect 8 ticks later, at 10. Until the first focus
// runs there is no list at all, only a null pointer; afterwards the list stays, even when the kill
// empties it.
TEST_F(SceneWavesTest, FocusingTwiceMarksOnceAtTheOperationsTick) {
  params.monsterBornTemplates = {row(1, 101, "13001,")};
  build(0);
  scene->playGame();
  runTo(2);
  auto& monster = *scene->monsterList().front();
  scene->focusMonster(&monster);
  scene->focusMonster(&monster);
  EXPECT_EQ(scene->getFocusMonsterList(), nullptr);
  runTo(10);
  ASSERT_NE(scene->getFocusMonsterList(), nullptr);
  EXPECT_EQ(scene->getFocusMonsterList()->size(), 1U);
  EXPECT_TRUE(monster.isAttackFocus());
  scene->onMonsterDead("10001", monster, nullptr);
  EXPECT_TRUE(scene->getFocusMonsterList()->empty());
}

}  // namespace
