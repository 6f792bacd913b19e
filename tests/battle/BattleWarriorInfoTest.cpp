/*
 * Checks how a warrior's battle record turns its own data, its equipment and its owner's fight
 * data into attack, shooting interval, range and costs. A test puts a formula's answer into
 * results, asks the record, and compares both the whole number returned and the named arguments
 * the formula received. The owner is picked by user id on each query, through the sources
 * installed by the fixture, so one record can be asked on behalf of different participants. The
 * current tollgate's type also matters: it selects the cost formula and switches an online bonus.
 * A record remembers its results, so tests that change only a formula's answer need a new record.
 */
#include <gtest/gtest.h>

#include "battle/module/QXBattleRecordSources.h"
#include "battle/module/QXFightData.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/module/BattleSession.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "core/QXSession.h"
#include "tests/battle/RecordFixture.h"
#include "tests/battle/RecordObjects.h"

namespace {

using namespace recordtest;

// Two participants: the local player "7" and a team mate "8" with other fight data.
class BattleWarriorInfoTest : public RecordFixture {
 protected:
  BattleWarriorInfoTest() {
    QXSession::localUserID() = "7";
    // The type equals the id in each row. Type 1 is the starting fight, type 5 uses the trials
    // cost formula, and type 3 is the online one.
    fill(registry().tollgateLoader, "tollgate_id\ttype\n1\t1\n5\t5\n3\t3\n");
    BattleSession::setTollgateTemplate(registry().tollgateLoader->getValue(1));
    // The two participants differ in each number, 11 against 12, 21 against 22 and so on, so an
    // argument taken from the wrong one shows up.
    fightData.addFightData(std::make_shared<QXFightData>(participant("7", 11, 21, 31, 41, false)));
    fightData.addFightData(std::make_shared<QXFightData>(participant("8", 12, 22, 32, 42, true)));
    // Only "8" gets princesses; "7" has none, which covers the case of a halo effect of 0.
    princesses.addArray("8", Value::array({princess(601, 1, 3), princess(602, 2, 2)}));
    // The sources have to read the fixture's managers as they are at the time of a query: the
    // titles test adds participant "9" after this line and expects it to be found.
    QXBattleWarriorSources::install(std::make_shared<QXBattleRecordSources>(fightData, princesses));
  }

  // The empty achievement bytes and the absent tree data make the title and tree arguments 0 in
  // the tests using these participants.
  static Value participant(const char* user, int attack, int speed, int energy, int handbook, bool privileged) {
    return Value::object({{"userId", Value(user)},
                          {"equipIntensity", Value(attack)},
                          {"equipSpeedIntensity", Value(speed)},
                          {"equipEnergyGainIntensity", Value(energy)},
                          {"handbookAttack", Value(handbook)},
                          {"isPrivilege", Value(privileged)},
                          {"achievementData", Value::byteArray({})},
                          {"warriors", Value::array({})},
                          {"princess", Value::array({})},
                          {"equipments", Value::array({})}});
  }
  // haloPoints goes into skill3Point, which multiplies the halo: 3 points at 1.5 give the 4.5
  // expected as skill_add. skill4Point is a fixed 5 that must not turn up in any expected
  // argument.
  static Value princess(int userPrincessId, int princessId, int haloPoints) {
    return Value::object({{"userPrincessId", Value(userPrincessId)},
                          {"princessId", Value(princessId)},
                          {"lvl", Value(10)},
                          {"isReady", Value(true)},
                          {"skill3Point", Value(haloPoints)},
                          {"skill4Point", Value(5)}});
  }
  // The four potentials have different values, 10 down to 7, so that a mixed-up pair would be
  // noticed.
  static Value warriorObject() {
    return Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(501)}, {"warriorName", Value("阿红")},
                          {"lvl", Value(3)}, {"current_skin", Value(0)}, {"talent1", Value(13)},
                          {"talent2", Value(15)}, {"talent3", Value(18)}, {"attackPotential", Value(10)},
                          {"skillPotential", Value(9)}, {"hitPointPotential", Value(8)},
                          {"defencePotential", Value(7)}, {"lastAttackPot", Value(1)}});
  }
  // The participant's whole equipment is passed in, and the record picks its own by userWarriorId:
  // pieces 1 and 3 belong to 501 and are kept in that order, piece 2 belongs to 777 and is
  // dropped.
  std::shared_ptr<QXBattleWarriorInfo> made() {
    return QXBattleWarriorInfo::createBattleWarriorInfo(
        warriorObject(), Value::array({equipment(1, 501, 1001, 3, {2001, 2002, 2003, 2004}),
                                       equipment(2, 777, 3001, 12), equipment(3, 501, 3001, 10)}));
  }

  QXFightDataManager fightData;
  QXFightPrincessInfoManager princesses;
};

TEST_F(BattleWarriorInfoTest, WarriorObjectAndTheParticipantsEquipmentWornByIt) {
  const auto w = made();
  EXPECT_EQ(w->warriorID(), 10001);
  EXPECT_EQ(w->userWarriorID(), 501);
  EXPECT_EQ(w->warriorName(), "阿红");
  EXPECT_EQ(w->lvl(), 3);
  EXPECT_EQ(w->currentSkinId(), 0);
  EXPECT_EQ(w->getAssetsID(), 10001);  // skin 0: the default skin
  EXPECT_EQ(w->attackGrowthValue(), 10);
  EXPECT_EQ(w->defenseGrowthValue(), 7);
  EXPECT_EQ(w->cacheAttackRate(), 1);
  ASSERT_EQ(w->sharedEquipList()->size(), 2u);
  EXPECT_EQ((*w->sharedEquipList())[0]->userEquipmentId, 1);
  EXPECT_EQ((*w->sharedEquipList())[1]->userEquipmentId, 3);
  EXPECT_EQ(w->starLvl(), 1);
  EXPECT_TRUE(w->mouseEnabled());
}

TEST_F(BattleWarriorInfoTest, AttackArgumentsComeFromTheOwnersFightData) {
  const auto w = made();
  results["warrior_battle_attack"] = 180.7;
  // The star asked for, 3, is what reaches the formula as kiss_num, although the record itself
  // stands at star 1. The result 180.7 is cut, not rounded.
  EXPECT_EQ(w->getTowerStarLevelAttack("8", 3, 15, 0.5), 180);
  // The complete map is compared, so an argument that is added, lost or renamed fails the test as
  // well as a wrong value.
  const Args attack{{"warrior_lv", 3},
                    {"warrior_attack_lv", 35.5},
                    {"warrior_quality", 3},
                    {"fruit_intensity", 0},
                    {"equip_intensity", 12},  // the team mate's, not the local player's 11
                    {"object_add", 0},
                    {"kiss_num", 3},
                    {"attack_factor", 1.1},
                    {"base_attack_speed", 1.5},
                    {"warrior_base_skill", 0.25},
                    {"range_factor", 1},
                    {"attack_add", 15},
                    {"skill_add", 1.5 * 3},  // princess 1's halo 713 (kind 10) times her 3 points
                    {"soul_attack_effect", 0.5},
                    {"warrior_handbook_attack", 42},
                    {"tree_attack", 0},
                    {"talent_effect", 5},
                    {"popular_star_effect", 0},  // offline: 0 although "8" is privileged
                    {"appellation_add_attack", 0},
                    {"warrior_attack_value", 35.5},
                    {"warrior_attack_potential", 10},
                    {"equipment_attack_value", 35 + 0}};
  EXPECT_EQ(lastCallOf("warrior_battle_attack"), attack);

  w->getTowerStarLevelAttack("7", 3, 15);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("equip_intensity"), 11);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("warrior_handbook_attack"), 41);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("skill_add"), 0);  // "7" has no princess

  // Owner, star and bonus are the same as in the call before. Only the tollgate type changes,
  // which turns popular_star_effect from 0 to 1, and the formula must be called again for it.
  BattleSession::setTollgateTemplate(registry().tollgateLoader->getValue(3));  // online
  w->getTowerStarLevelAttack("7", 3, 15);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("popular_star_effect"), 1);
}

// Three rules in order: a summoned tower with a fixed attack uses it and ignores the formula; a
// copy that was not summoned gets copyAdd percent on top; the result is cut and held at 0 or more.
// So 101 with 50 percent gives 151.5 and then 151, and 100 with -150 percent gives -50 and then 0.
TEST_F(BattleWarriorInfoTest, SummonAndCopyAttackAdjustments) {
  struct Case {
    bool bySkill;
    double callAdd;
    bool copy;
    int copyAdd;
    double formula;
    int attack;
  };
  const Case cases[] = {
      {true, 0, false, 0, 101, 101},     // no fixed attack: the formula's
      {true, 250.7, false, 0, 101, 250},  // the fixed attack, cut
      {false, 0, true, 50, 101, 151},    // 151.5 cut
      {false, 0, true, 0, 101, 101},
      {true, 250.7, true, 50, 101, 250},  // summoned and copy: never the copy bonus
      {true, 0, true, 50, 101, 101},
      {false, 0, false, 0, -3, 0},  // never negative
      {false, 0, true, -150, 100, 0},
  };
  for (const auto& c : cases) {
    // A new record for each case, so neither a setting nor a remembered attack carries over.
    QXBattleWarriorInfo w;
    w.setWarriorID(10001);
    w.setAddBySkill(c.bySkill);
    w.setCallTowerSkillAdd(c.callAdd);
    w.setIsCopy(c.copy);
    w.setCopyTowerAdd(c.copyAdd);
    results["warrior_battle_attack"] = c.formula;
    EXPECT_EQ(w.getTowerStarLevelAttack("7", 1, 0), c.attack) << c.bySkill << c.callAdd << c.copy << c.copyAdd;
  }
}

// The interval is cut to a whole number and then held at 100 or more: 937.5 gives 937, while 60
// and 99.9 both give 100.
TEST_F(BattleWarriorInfoTest, ShootIntervalArgumentsAndTheFloorOf100) {
  const std::pair<double, int> cases[] = {{60, 100}, {99.9, 100}, {100, 100}, {101, 101}, {937.5, 937}};
  for (const auto& [formula, interval] : cases) {
    results["warrior_battle_speed"] = formula;
    // made() has to be called inside the loop. The arguments are the same in each round, so a
    // reused record would go on returning its first interval.
    EXPECT_EQ(made()->getTowerShootSpeed("8", 6, 0.25), interval) << formula;
  }
  // The 6 passed in arrives as speed_add, and 22 is the equipment speed of "8", where "7" would
  // give 21.
  const Args speed{{"warrior_speed_intensity", 60},
                   {"fruit_speed_intensity", 0},
                   {"equip_speed_intensity", 22},
                   {"object_speed_add", 0},
                   {"base_attack_speed", 1.5},
                   {"speed_add", 6},
                   {"princess_halo_speed_effect", 4 * 2},  // princess 2's halo 714 (kind 13), 2 points
                   {"soul_speed_effect", 1.25},
                   {"tree_speed", 0},
                   {"talent_effect", 4},
                   {"equipment_attack_speed", 17 + 0}};
  EXPECT_EQ(lastCallOf("warrior_battle_speed"), speed);
}

// A negative range becomes 0, and a fraction is cut: 150.9 gives 150. The 12 passed in arrives
// unchanged as range_add.
TEST_F(BattleWarriorInfoTest, RangeArgumentsAndNoNegativeRange) {
  const std::pair<double, int> cases[] = {{-5, 0}, {0, 0}, {150.9, 150}};
  for (const auto& [formula, range] : cases) {
    results["warrior_attack_range"] = formula;
    EXPECT_EQ(made()->getTowerShootRange("7", 12), range) << formula;
  }
  const Args args{{"warrior_base_range", 120.5},
                  {"equipment_attack_range", 11.5},
                  {"soul_warrior_range_effect", 3},
                  {"tree_range", 0},
                  {"range_add", 12}};
  EXPECT_EQ(lastCallOf("warrior_attack_range"), args);
}

TEST_F(BattleWarriorInfoTest, PlacingCostByKindOfFight) {
  const auto w = made();
  const auto& mate = *fightData.getFightData("8");
  results["battle_energy_cost"] = 75.8;
  results["trials_energy_cost"] = 120;
  // The owner's fight data is handed in directly here instead of being looked up by id, hence the
  // energy of 32 from "8". The first argument becomes same_warrior_num.
  EXPECT_EQ(w->getPowerCost(2, mate), 75);
  const Args cost{{"base_cost", 50},        {"equip_energy_intensity", 32}, {"fruit_intensity", 0},
                  {"princess_energy_intensity", 0}, {"soul_cost_effect", 2},  {"same_warrior_num", 2},
                  {"tree_energy_save", 0},   {"talent_effect", 6}};
  EXPECT_EQ(lastCallOf("battle_energy_cost"), cost);
  // Type 5 changes which formula is called but not its arguments: the same map is expected under
  // the other name.
  BattleSession::setTollgateTemplate(registry().tollgateLoader->getValue(5));
  EXPECT_EQ(w->getPowerCost(2, mate), 120);
  EXPECT_EQ(lastCallOf("trials_energy_cost"), cost);
}

TEST_F(BattleWarriorInfoTest, StarUpCostSumsKissCostFromTheCurrentStar) {
  const auto w = made();
  const auto& own = *fightData.getFightData("7");
  results["kiss_cost"] = 40.9;
  // Going from star 1 to star 3 takes two steps, with kiss_num 1 and then 2. Each step is cut
  // before adding: 40 + 40 = 80, whereas cutting the sum of 81.8 would give 81.
  EXPECT_EQ(w->getUpToTargetLevelCost(3, own), 80);
  const auto kisses = callsOf("kiss_cost");
  ASSERT_EQ(kisses.size(), 2u);
  EXPECT_EQ(kisses[0].at("kiss_num"), 1);
  EXPECT_EQ(kisses[1].at("kiss_num"), 2);
  const Args second{{"warrior_cost", 50},    {"kiss_num", 2},           {"equip_energy_intensity", 31},
                    {"fruit_intensity", 0},  {"princess_energy_intensity", 0}, {"soul_cost_effect", 2},
                    {"tree_energy_save", 0}, {"talent_effect", 6}};
  EXPECT_EQ(kisses[1], second);
  // At the target star or beyond it there are no steps left to pay for.
  for (const int star : {3, 4}) {
    w->setStarLvl(star);
    EXPECT_EQ(w->getUpToTargetLevelCost(3, own), 0) << star;
  }
}

// A record built by hand has no equipment list and no talents. All three queries must still work
// and pass 0 for what is missing.
TEST_F(BattleWarriorInfoTest, BareRecordPassesZeroForEquipmentSoulsAndTalents) {
  QXBattleWarriorInfo w;
  w.setWarriorID(10001);
  w.setIsNPC(true);
  w.setMouseEnabled(false);
  w.getTowerStarLevelAttack("7", 1, 0);
  w.getTowerShootSpeed("7", 0);
  w.getTowerShootRange("7", 0);
  for (const char* key : {"soul_attack_effect", "talent_effect", "equipment_attack_value"})
    EXPECT_EQ(lastCallOf("warrior_battle_attack").at(key), 0) << key;
  for (const char* key : {"soul_speed_effect", "talent_effect", "equipment_attack_speed"})
    EXPECT_EQ(lastCallOf("warrior_battle_speed").at(key), 0) << key;
  for (const char* key : {"equipment_attack_range", "soul_warrior_range_effect"})
    EXPECT_EQ(lastCallOf("warrior_attack_range").at(key), 0) << key;
}

// A query rebuilds its arguments only after something changed, and calls the formula only if the
// rebuilt arguments differ. The counts follow from that: three formulas for 1000 rounds, a fourth
// call for star 3, none for the NPC flag, and one more once the level is 4.
TEST_F(BattleWarriorInfoTest, UnchangedReadsCallNoFormulaAndAChangedInputCallsAgain) {
  const auto w = made();
  for (int read = 0; read < 1000; ++read) {
    w->getTowerStarLevelAttack("8", 2, 0);
    w->getTowerShootSpeed("8", 0);
    w->getTowerShootRange("8", 0);
  }
  EXPECT_EQ(calls.size(), 3u);
  w->getTowerStarLevelAttack("8", 3, 0);  // another star is another argument object
  EXPECT_EQ(callsOf("warrior_battle_attack").size(), 2u);
  w->setIsNPC(true);  // a change of no argument: the objects are rebuilt, nothing called
  w->getTowerStarLevelAttack("8", 3, 0);
  w->getTowerShootRange("8", 0);
  EXPECT_EQ(calls.size(), 4u);
  w->setLvl(4);
  w->getTowerStarLevelAttack("8", 3, 0);
  EXPECT_EQ(callsOf("warrior_battle_attack").size(), 3u);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("warrior_lv"), 4);
}

TEST_F(BattleWarriorInfoTest, CopyTowerSharesItsCastersEquipmentList) {
  const auto caster = made();
  QXBattleWarriorInfo copy;
  copy.setWarriorID(10002);
  copy.setLvl(caster->lvl());
  // Hands over the list itself, not a copy of it. The piece added to the caster below must
  // therefore reach the copy and raise its attack value from 35 to 55.
  copy.setEquipList(caster->sharedEquipList());
  copy.setIsCopy(true);
  caster->updateEquip(QXEquipmentInfo::create(equipment(9, 501, 1001, 0)));
  EXPECT_EQ(copy.sharedEquipList()->size(), 3u);
  copy.getTowerStarLevelAttack("7", 1, 0);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("equipment_attack_value"), 35 + 20);
}

// An unknown user id is not an error: the arguments that come from fight data are passed as 0 and
// the formula is still called.
TEST_F(BattleWarriorInfoTest, AnOwnerWithoutFightDataReadsAsZeros) {
  const auto w = made();
  w->getTowerStarLevelAttack("nobody", 1, 0);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("equip_intensity"), 0);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("warrior_handbook_attack"), 0);
}

TEST_F(BattleWarriorInfoTest, FightDataReadsTheTreeAndTheFinishedTitles) {
  // Each bonus is a different number, so the sum tells which titles counted: 5 and 11 do, 7 is
  // unfinished, and 13 is finished but its is_open is 0.
  fill(registry().achievementLoader, "id\tis_open\tappellation_attck\n1\t1\t5\n2\t1\t7\n3\t1\t11\n4\t0\t13\n");
  // Marks of achievements 1 to 4 as 16-bit values: finished, 4, finished, finished (but out of use).
  const auto data = std::make_shared<QXFightData>(Value::object(
      {{"userId", Value("9")},
       {"achievementData", Value::byteArray({0xff, 0xff, 0x00, 0x04, 0xff, 0xff, 0xff, 0xff})}}));
  EXPECT_EQ(data->appellationAttack(), 5 + 11);
  EXPECT_EQ(data->getTruthTreeBattleAddValue(8), 0);  // no tree data
  // Added only after the sources were installed. The record below has no data of its own beyond
  // its id, so the 16 it passes can only come from this participant.
  fightData.addFightData(data);
  QXBattleWarriorInfo w;
  w.setWarriorID(10001);
  w.getTowerStarLevelAttack("9", 1, 0);
  EXPECT_EQ(lastCallOf("warrior_battle_attack").at("appellation_add_attack"), 16);
}

}  // namespace
