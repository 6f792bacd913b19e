// Monster, monster skill and resistance rows, and the handbook record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "templates/QXMonsterHandBookData.h"
#include "templates/RegistryLookup.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

using testing::ElementsAre;

class MonsterTables : public battletables::BattleTablesFixture {
 protected:
  MonsterTables() {
    loadFixtures({"monster_info.txt", "monster_skill_info.txt", "monster_resistance.txt"});
    registry().localMessageLoader =
        std::make_shared<QXTextLoader<QXLocalMessage>>(tables::TableBytes{"id\tmessageValue\n"
                                                                          "monsterSpeedSoSlow\t非常慢\n"
                                                                          "monsterSpeedSlow\t慢\n"
                                                                          "monsterSpeedNormal\t普通\n"
                                                                          "monsterSpeedFast\t快\n"
                                                                          "monsterSpeedSoFast\t非常快\n"},
                                                       nullptr);
    EXPECT_EQ(loadText("directoryVersion.txt", "id\turl\tversion\nmonsterImages\trsc/monsterImages/\t3\n"), "");
  }
  static std::shared_ptr<QXMonsterTemplate> monster(int id) {
    return tables::lookup(&QXTemplateDataManager::monsterLoader, id);
  }
  static std::shared_ptr<QXMonsterSkillTemplate> skill(int id) {
    return tables::lookup(&QXTemplateDataManager::monsterSkillLoader, id);
  }
};

std::vector<std::string> skillKeys(QXMonsterTemplate& monster) {
  std::vector<std::string> keys;
  for (const auto& skill : monster.getMonsterSKillTemplateList()) keys.push_back(skill->key);
  return keys;
}

TEST_F(MonsterTables, SkillListSkipsZeroAndUnknownIdsAndIsKept) {
  EXPECT_THAT(skillKeys(*monster(20040)), ElementsAre("5", "13"));  // "5,0,13,404"
  EXPECT_TRUE(skillKeys(*monster(20041)).empty());                  // "0"
  EXPECT_EQ(&monster(20040)->getMonsterSKillTemplateList(), &monster(20040)->getMonsterSKillTemplateList());
  QXMonsterTemplate noCell;
  EXPECT_TRUE(skillKeys(noCell).empty());
  EXPECT_TRUE(monster(20040)->monsterSkillIsSerial());
  EXPECT_FALSE(monster(20041)->monsterSkillIsSerial());
  // The shipped "no skill" row with id 0 is still a row.
  EXPECT_EQ(skill(0)->name, "无");
}

TEST_F(MonsterTables, SpeedGradesAndColours) {
  struct Case {
    double speed;
    const char* grade;
    const char* colour;
  };
  const Case cases[] = {
      {0.25, "非常慢", "#388d16"}, {0.26, "慢", "#388d16"}, {0.5, "慢", "#388d16"},     {0.51, "普通", "#7f582c"},
      {1, "普通", "#7f582c"},      {2, "快", "#d04040"},    {5.3, "非常快", "#d04040"}, {-1, "非常慢", "#388d16"},
  };
  QXMonsterTemplate row;
  for (const Case& c : cases) {
    row.speed = c.speed;
    EXPECT_EQ(row.speedGradeString(), c.grade) << c.speed;
    EXPECT_EQ(row.speedQualityColor(), c.colour) << c.speed;
  }
}

TEST_F(MonsterTables, LifeDamageIsAWholeHundredthsColumn) {
  EXPECT_EQ(monster(20040)->life_damage, 2);
  EXPECT_EQ(monster(20041)->life_damage, 1);  // "1.75"
  EXPECT_DOUBLE_EQ(monster(20041)->speed, 0.5);
  EXPECT_DOUBLE_EQ(monster(20044)->base_hp, 9000);
}

TEST_F(MonsterTables, HandbookPicturesAreVersionedGifs) {
  QXSession::cacheVersion() = "7";
  EXPECT_EQ(monster(20040)->largeIconUrl(), "rsc/monsterImages/slime_big.gif?ver=73_");
  // An empty cell is a name too; only a missing one gives none.
  EXPECT_EQ(monster(20040)->littleIconUrl(), "rsc/monsterImages/.gif?ver=73_");
  QXSession::cacheVersion() = "";
  EXPECT_EQ(monster(20041)->littleIconUrl(), "rsc/monsterImages/bat.gif?ver=3_");
  QXMonsterTemplate noCell;
  EXPECT_EQ(noCell.littleIconUrl(), std::nullopt);
  EXPECT_EQ(noCell.largeIconUrl(), std::nullopt);
}

TEST_F(MonsterTables, CastTimingCellAndTicks) {
  struct Case {
    std::int32_t value;
    QXMonsterSkillTemplate::CastTimingGrid grid;
  };
  const Case cases[] = {{1817, {18, 17}}, {5, {0, 5}}, {0, {0, 0}}, {-1817, {-18, -17}}};
  QXMonsterSkillTemplate row;
  for (const Case& c : cases) {
    row.skill_cast_timing_value = c.value;
    EXPECT_EQ(row.getCastTimingGridObject(), c.grid) << c.value;
  }
  EXPECT_EQ(skill(13)->getCastTimingGridObject(), (QXMonsterSkillTemplate::CastTimingGrid{18, 17}));

  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXProxyTimerManager::init(loop);
  EXPECT_EQ(skill(5)->getSkillCastTimingTick(), 38);  // 1500 ms at 25 ticks a second
  // Kept from the first call, whatever the clock's rate later.
  QXProxyTimerManager::defaultInstance().setCurrentFrame(50);
  EXPECT_EQ(skill(5)->getSkillCastTimingTick(), 38);
  EXPECT_EQ(skill(13)->getSkillCastTimingTick(), 91);  // first asked at 50 a second
}

TEST_F(MonsterTables, ResistanceRows) {
  const auto weakness = tables::lookup(&QXTemplateDataManager::monsterResistanceTemplateLoader, 2);
  EXPECT_EQ(weakness->buff_type, 9);
  EXPECT_EQ(weakness->type, 2);
  EXPECT_EQ(weakness->transform_time, 3000);
  EXPECT_EQ(weakness->source_name, "common.NegativePoison");
  EXPECT_EQ(tables::lookup(&QXTemplateDataManager::monsterResistanceTemplateLoader, 1)->source_name, "");
}

TEST_F(MonsterTables, HandbookEntryTakesTheSkillOfTheWholeSkillText) {
  QXSession::cacheVersion() = "";
  const auto dragon = QXMonsterHandBookData::fromTemplate(*monster(20044), true);
  EXPECT_EQ(dragon.monsterId, 20044);
  EXPECT_EQ(dragon.tollgateMonsterBorn, 3);
  EXPECT_EQ(dragon.monsterName, "巨龙");
  EXPECT_DOUBLE_EQ(dragon.monsterSpeed, 5.3);
  EXPECT_EQ(dragon.monsterSpeedString, "非常快");
  EXPECT_EQ(dragon.monsterSpeedColor, "#d04040");
  EXPECT_EQ(dragon.monsterSkillId, "5");
  EXPECT_EQ(dragon.monsterSkillName, "加速");
  EXPECT_EQ(dragon.monsterSkillDescription, "提高附近怪物的速度");
  EXPECT_EQ(dragon.monsterIconUrl, "rsc/monsterImages/dragon.gif?ver=3_");
  EXPECT_EQ(dragon.monsterImageUrl, "rsc/monsterImages/dragon_big.gif?ver=3_");
  EXPECT_TRUE(dragon.hasMet);

  // "5,0,13,404" is no skill key.
  const auto slime = QXMonsterHandBookData::fromTemplate(*monster(20040), false);
  EXPECT_EQ(slime.monsterSkillName, std::nullopt);
  EXPECT_FALSE(slime.hasMet);
}

}  // namespace
