// The sample content's monster skills: the rows the content monsters name
// are read from content/, made into tasks by the monsters themselves, and
// cast with their art from the monsters' bundles.
#include <gtest/gtest.h>

#include "templates/RegistryLookup.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/MonsterSkillFixture.h"

namespace {

class ContentMonsterSkillsTest : public battletest::MonsterSkillFixture {
 protected:
  ContentMonsterSkillsTest() {
    // Replaces the monster and monster skill loaders in the shared template manager. This has to
    // happen before contentMonster() runs, since that looks its row up there. A table that fails
    // to load is reported through ADD_FAILURE, which does not stop the constructor.
    auto& r = *QXTemplateDataManager::instance();
    const auto fail = [](const std::string& error) { ADD_FAILURE() << error; };
    r.monsterLoader = std::make_shared<QXTextLoader<QXMonsterTemplate>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/monster_info.txt")}, [] {}, true,
        fail);
    r.monsterSkillLoader = std::make_shared<QXTextLoader<QXMonsterSkillTemplate>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/monster_skill_info.txt")}, [] {},
        true, fail);
    for (const char* bundle : {"monster_13001", "monster_13002", "monster_13003"})
      addClasses(battletest::readSourceFile(std::string("content/bundles/") + bundle + ".json"));
  }
  // Makes a monster from its content row, but with the hit points the test gives. It is entered in
  // the scene's monster list, in the scene's objects and on the battle clock; without the last,
  // ticks() would not reach it.
  std::shared_ptr<QXMonster> contentMonster(std::int32_t id, double x, std::int32_t hp) {
    auto contentRow = tables::lookup(&QXTemplateDataManager::monsterLoader, id);
    EXPECT_TRUE(contentRow);
    auto m = std::make_shared<QXMonster>(hooks, hp, road(), contentRow, 5, 0, QXMonster::NONE,
                                         QXSceneObjectMoveDriver::World{});
    m->setPosition(x, 100);
    scene->monsterList().push_back(m);
    scene->addSceneObject(m, 100);
    battleClock().addTask(*m);
    return m;
  }
};

TEST_F(ContentMonsterSkillsTest, TheBatHastensItsNeighboursEveryEightSeconds) {
  // The caster stands at 0, one slime 100 away and the other 400 away, so the cast has one target
  // in reach and one out of it.
  auto bat = contentMonster(13002, 0, 80);
  auto neighbour = contentMonster(13001, 100, 100);
  auto far = contentMonster(13001, 400, 100);
  ticks(199);
  EXPECT_EQ(neighbour->getSpeedEffect(), 0);
  ticks(1);  // 8000 ms are 200 ticks
  EXPECT_EQ(neighbour->getSpeedEffect(), 20);
  EXPECT_EQ(far->getSpeedEffect(), 0);
  EXPECT_EQ(bat->getSpeedEffect(), 0) << "the caster is left out";
  ASSERT_TRUE(bat->skillAnimation()) << "its cast shows the bundle's skill clip";
}

TEST_F(ContentMonsterSkillsTest, TheTreeCallsASlimeOnceWornBelowAThousand) {
  // The hits take the tree from 2000 to 1100, then 900, then 800. The slime comes on the step from
  // 1100 to 900, and the last hit, although also below 1000, must not call another.
  auto tree = contentMonster(13003, 0, 2000);
  const auto before = scene->monsterList().size();
  tree->hurt(nullptr, "u1", 900, 0);
  EXPECT_EQ(scene->monsterList().size(), before) << "1100 left: not below the value yet";
  tree->hurt(nullptr, "u1", 200, 0);
  // Fatal, because without a new slime back() would be the tree itself and the checks below would
  // read the wrong monster.
  ASSERT_EQ(scene->monsterList().size(), before + 1);
  const auto& slime = scene->monsterList().back();
  EXPECT_EQ(slime->getMonsterTemplateID(), 13001);
  // The slime gets half of the 2000 maximum, not half of the 900 left.
  EXPECT_EQ(slime->getMaxHP(), 1000) << "half the tree's maximum";
  tree->hurt(nullptr, "u1", 100, 0);
  EXPECT_EQ(scene->monsterList().size(), before + 1) << "once per monster";
  slime->dispose();
}

}  // namespace
