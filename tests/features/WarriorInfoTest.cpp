/*
 * Follows a warrior record from the raw object to the figures computed from it. Objects go in
 * through createWarriorInfo or createPKWarriorInfo, which read different keys, and the tests then
 * check fields, the recruit state and the full-experience flag. For computed figures the fixture
 * answers formulas by name from results and records the calls, so a test can compare the arguments
 * that were passed. The account source and account terms are installed globally, so a test that
 * depends on them installs its own before reading.
 */
#include <gtest/gtest.h>

#include "battle/objects/QXWarriorAccountTerms.h"
#include "core/IUserInfoSource.h"
#include "features/warriors/QXWarriorInfo.h"
#include "tests/battle/RecordFixture.h"
#include "tests/battle/RecordObjects.h"

namespace {

using namespace recordtest;

class WarriorInfoTest : public RecordFixture {
 protected:
  WarriorInfoTest() {
    // Only levels 1 and 2 have a row. The full-experience test relies on both facts: level 2 needs
    // 150, and level 5 has no row at all.
    fill(registry().warriorLvlExpLoader, "lv\texp\n1\t100\n2\t150\n");
  }
  // The four growth values differ (10, 9, 8, 7), so two swapped keys would show. skin3 is left out
  // and must read as false; totalHP is put in although an own warrior has to ignore it.
  static Value ownWarrior() {
    return Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(501)}, {"warriorName", Value("阿红")},
                          {"lvl", Value(2)}, {"exp", Value(149)}, {"isReady", Value(false)},
                          {"impression", Value(100)}, {"trainingCountDown", Value(30)}, {"currentSkin", Value(2)},
                          {"skin1", Value(true)}, {"skin2", Value(true)}, {"attackPotential", Value(10)},
                          {"skillPotential", Value(9)}, {"hitPointPotential", Value(8)},
                          {"defencePotential", Value(7)}, {"lastAttackPot", Value(1)}, {"lastSkillPot", Value(2)},
                          {"lastHpPot", Value(3)}, {"lastDefencePot", Value(4)}, {"silverCount", Value(5)},
                          {"goldCount", Value(6)}, {"talent1", Value(13)}, {"talent2", Value(15)},
                          {"totalHP", Value(999)}});
  }
};

TEST_F(WarriorInfoTest, OwnWarriorObjectFillsEveryField) {
  const auto w = QXWarriorInfo::createWarriorInfo(ownWarrior());
  EXPECT_EQ(w->warriorID(), 10001);
  EXPECT_EQ(w->userWarriorID(), 501);
  EXPECT_EQ(w->warriorName(), "阿红");
  EXPECT_EQ(w->lvl(), 2);
  EXPECT_EQ(w->exp(), 149);
  EXPECT_EQ(w->impression(), 100);
  // The countdown is only kept as a start value here. Filling a record creates no timer, which the
  // null check at the end confirms.
  EXPECT_EQ(w->initTrainTime, 30);
  EXPECT_EQ(w->currentSkinNumber(), 2);
  EXPECT_EQ(w->currentSkinId(), 2);  // resolved among warrior 10001's skins
  EXPECT_TRUE(w->skin1 && w->skin2 && !w->skin3);
  EXPECT_EQ(w->attackGrowthValue(), 10);
  EXPECT_EQ(w->skillGrowthValue(), 9);
  EXPECT_EQ(w->hpGrowthValue(), 8);
  EXPECT_EQ(w->defenseGrowthValue(), 7);
  EXPECT_EQ(w->cacheAttackRate() + w->cacheSkillRate() + w->cacheHpRate() + w->cachedefenseRate(), 10);
  EXPECT_EQ(w->silverGiftCount, 5);
  EXPECT_EQ(w->goldGiftCount, 6);
  EXPECT_EQ(w->talent1(), 13);
  EXPECT_EQ(w->totalHP(), 0);  // not read for own warriors
  EXPECT_EQ(w->countDownTimer, nullptr);
}

TEST_F(WarriorInfoTest, ArenaObjectReadsTheUnderscoreSkinAndNothingOwned) {
  // Both skin keys are given, with 2 and 1, so the result tells which one was read. exp and
  // impression are given too and must still come out as 0.
  const auto w = QXWarriorInfo::createPKWarriorInfo(
      Value::object({{"warriorId", Value(10001)}, {"userWarriorId", Value(9)}, {"lvl", Value(4)},
                     {"totalHP", Value(880)}, {"current_skin", Value(2)}, {"currentSkin", Value(1)},
                     {"exp", Value(5)}, {"impression", Value(50)}, {"talent3", Value(18)}}));
  EXPECT_EQ(w->currentSkinNumber(), 2);
  EXPECT_EQ(w->totalHP(), 880);
  EXPECT_EQ(w->exp(), 0);
  EXPECT_EQ(w->impression(), 0);
  EXPECT_EQ(w->talent3(), 18);
  EXPECT_EQ(w->countDownTimer, nullptr);
  EXPECT_EQ(w->festTimer, nullptr);
}

TEST_F(WarriorInfoTest, RecruitState) {
  struct Case {
    bool ready;
    int impression;
    int state;
  };
  // Warrior 10001 is won over at 100 impression, so 100 can be recruited and 99 cannot. The first
  // case has no impression at all: being ready decides before impression is looked at.
  const Case cases[] = {{true, 0, QXWarriorInfo::RECRUIT},
                        {false, 100, QXWarriorInfo::CAN_RECRUIT},
                        {false, 99, QXWarriorInfo::CANNOT_RECRUIT}};
  for (const auto& c : cases) {
    QXWarriorInfo w;
    // The id must be set, since the threshold belongs to the warrior's template.
    w.setWarriorID(10001);
    w.setIsReady(c.ready);
    w.setImpression(c.impression);
    EXPECT_EQ(w.state(), c.state) << c.ready << " " << c.impression;
  }
}

// level stays writable after the install: the test keeps a pointer to the installed object and
// changes it between cases.
struct Account final : IUserInfoSource {
  std::int32_t level = 0;
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return level; }
};

TEST_F(WarriorInfoTest, FullExperienceAtTheManorLevelOnePointShort) {
  auto account = std::make_shared<Account>();
  IUserInfoSource::install(account);
  struct Case {
    int manor, lvl, exp;
    bool full;
  };
  // Level 2 needs 150, so 149 is full and 148 is not. With manor level 3 the warrior can still
  // rise, so 149 is not full either. Level 5 has no row; if that counted as 0, an exp of -1 would
  // look like one point short, and the last case rules this out.
  const Case cases[] = {{2, 2, 149, true}, {3, 2, 149, false}, {2, 2, 148, false}, {5, 5, -1, false}};
  for (const auto& c : cases) {
    account->level = c.manor;
    QXWarriorInfo w;
    w.setLvl(c.lvl);
    w.setExp(c.exp);
    EXPECT_EQ(w.expFull(), c.full) << c.manor << " " << c.lvl << " " << c.exp;
  }
}

TEST_F(WarriorInfoTest, ShownAttackSpeedAndRangeArgumentsKeyForKey) {
  struct Terms final : QXWarriorAccountTerms {
    // Kind 8 comes back below as tree_attack 6, kind 7 as tree_speed 2.5 and kind 5 as tree_range
    // 9.
    double truthTreeProperty(std::int32_t kind) const override { return kind == 8 ? 6 : kind == 7 ? 2.5 : kind == 5 ? 9 : 0; }
    std::int32_t handbookAttack(std::int32_t warriorId) const override { return warriorId == 10001 ? 11 : 0; }
    // The fractions are there to be cut: 8.9 reaches the attack formula as equip_intensity 8, and
    // 3.7 reaches the speed formula as 3.
    QXLootAdd lootAdd() const override { return {8.9, 3.7, 0, 0, 0}; }
  };
  QXWarriorAccountTerms::install(std::make_shared<Terms>());
  const auto w = QXWarriorInfo::createWarriorInfo(ownWarrior());
  w->updateEquip(QXEquipmentInfo::create(equipment(7, 501, 1001, 0, {2001, 2002, 2003})));
  // Prepared formula answers. 77.9 must be shown as 77, which rounding would turn into 78, while
  // the speed keeps its fraction.
  results["warrior_attack_value_total"] = 77.9;
  results["warrior_base_speed_total"] = 1.25;

  EXPECT_EQ(w->appAttack(), 77);
  w->appBaseAttack();
  // The whole argument set is compared, so an extra key fails as well as an absent one. The total
  // and the added part must receive the same set.
  const Args attack{{"warrior_attack_value", 35.5}, {"warrior_lv", 2},          {"warrior_attack_potential", 10},
                    {"equip_intensity", 8},         {"equipment_attack_value", 20}, {"warrior_handbook_attack", 11},
                    {"warrior_base_skill", 0.25},  {"base_attack_speed", 1.5},  {"range_factor", 1},
                    {"soul_attack_effect", 0.5},   {"tree_attack", 6},          {"talent_effect", 5}};
  EXPECT_EQ(lastCallOf("warrior_attack_value_total"), attack);
  EXPECT_EQ(lastCallOf("warrior_attack_value_add"), attack);

  EXPECT_DOUBLE_EQ(w->appAttackSpeed(), 1.25);  // stays a real number
  w->appBaseAttackSpeed();
  const Args speed{{"warrior_speed_intensity", 60}, {"equip_speed_intensity", 3}, {"base_attack_speed", 1.5},
                   {"soul_speed_effect", 1.25},     {"tree_speed", 2.5},        {"equipment_attack_speed", 5},
                   {"talent_effect", 4},            {"speed_add", 0}};
  EXPECT_EQ(lastCallOf("warrior_base_speed_total"), speed);
  EXPECT_EQ(lastCallOf("warrior_attack_speed_add"), speed);

  w->appAttackRange();
  w->appBaseAttackRange();
  const Args range{{"warrior_base_range", 120.5},
                   {"equipment_attack_range", 10},
                   {"soul_warrior_range_effect", 3},
                   {"tree_range", 9},
                   {"range_add", 0}};
  EXPECT_EQ(lastCallOf("warrior_attack_range"), range);
  EXPECT_EQ(lastCallOf("warrior_attack_range_add"), range);
  EXPECT_EQ(w->growthAttack(), 45);
}

TEST_F(WarriorInfoTest, NewAccountTermsReachTheNextRead) {
  struct Terms final : QXWarriorAccountTerms {
    double strength;
    explicit Terms(double s) : strength(s) {}
    QXLootAdd lootAdd() const override { return {strength, 0, 0, 0, 0}; }
  };
  QXWarriorAccountTerms::install(std::make_shared<Terms>(4));
  const auto w = QXWarriorInfo::createWarriorInfo(ownWarrior());
  w->appAttack();
  w->appAttack();
  // Two reads with unchanged terms make one formula call, so the second read came from the kept
  // value.
  EXPECT_EQ(callsOf("warrior_attack_value_total").size(), 1u);
  // Nothing tells the record about the new terms. It has to notice them on its next read, or it
  // would go on showing the figure worked out with 4.
  QXWarriorAccountTerms::install(std::make_shared<Terms>(9));  // a loot answer replaced the list
  w->appAttack();
  ASSERT_EQ(callsOf("warrior_attack_value_total").size(), 2u);
  EXPECT_EQ(lastCallOf("warrior_attack_value_total").at("equip_intensity"), 9);
}

TEST_F(WarriorInfoTest, ARecordOfAnotherPlayerReadsTheTermsItWasGiven) {
  struct Terms final : QXWarriorAccountTerms {
    double tree;
    explicit Terms(double t) : tree(t) {}
    double truthTreeProperty(std::int32_t kind) const override { return kind == 8 ? tree : 0; }
  };
  QXWarriorAccountTerms::install(std::make_shared<Terms>(6));
  const auto mine = QXWarriorInfo::createWarriorInfo(ownWarrior());
  // Both records are built from the same object, so a difference in tree_attack can only come from
  // the terms: 6 from the installed ones, 40 from those given to this record.
  const auto theirs = QXWarriorInfo::createPKWarriorInfo(ownWarrior());
  theirs->setAccountTerms(std::make_shared<Terms>(40));
  mine->appAttack();
  EXPECT_EQ(lastCallOf("warrior_attack_value_total").at("tree_attack"), 6);
  theirs->appAttack();
  EXPECT_EQ(lastCallOf("warrior_attack_value_total").at("tree_attack"), 40);
}

}  // namespace
