// Map, map theme, tower, surface element and grid rows.
#include <gtest/gtest.h>

#include <string>

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "templates/QXGridTemplate.h"
#include "templates/RegistryLookup.h"
#include "tests/templates/BattleTablesFixture.h"

namespace {

class MapTables : public battletables::BattleTablesFixture {
 protected:
  MapTables() {
    loadFixtures({"map_res_info.txt", "map_theme_res_info.txt", "tower_res_info.txt", "surface_element.txt",
                  "frame_info.txt", "tollgate_info.txt"});
    EXPECT_EQ(loadText("directoryVersion.txt",
                       "id\turl\tversion\n"
                       "map\thttp://cdn/map/\t3\n"
                       "mapTheme\thttp://cdn/theme/\t5\n"
                       "towers\thttp://cdn/towers/\t6\n"),
              "");
    EXPECT_EQ(loadText("warrior_info.txt", "\n60019\n"), "");
  }
  static std::shared_ptr<QXMapSourceTemplate> map() {
    return tables::lookup(&QXTemplateDataManager::mapSourceLoader, 821);
  }
};

TEST_F(MapTables, MapFilesCarryTwoUnderscoresBeforeTheirVersion) {
  QXSession::cacheVersion() = "7";
  EXPECT_EQ(map()->getTxtUrl(), "http://cdn/map/grid_821.txt?ver=73__1.0.2");
  EXPECT_EQ(map()->getPngUrl(), "http://cdn/map/map_821.png?ver=73__1.0.2");
  EXPECT_EQ(map()->getJpgUrl(), "http://cdn/map/map_821.jpg?ver=73__1.0.2");
  EXPECT_EQ(tables::lookup(&QXTemplateDataManager::mapThemeSourceLoader, "alice")->getMapThemeUrl(),
            "http://cdn/theme/theme_alice.zip?ver=75__4");
  QXSession::cacheVersion() = "";
  EXPECT_EQ(map()->getTxtUrl(), "http://cdn/map/grid_821.txt?ver=3__1.0.2");
}

TEST_F(MapTables, TowerRowsUseTheRowFormAndKeepTheirSound) {
  const auto tower = tables::lookup(&QXTemplateDataManager::towerSourceLoader, 12001);
  EXPECT_EQ(tower->sound, 3);
  const auto towers = tables::lookup(&QXTemplateDataManager::directoryVersionLoader, QXGlobaldef::TOWERS_ASSETS_ID);
  EXPECT_EQ(tower->getSourceUrl(towers.get(), "7"), "http://cdn/towers/tower_12001.zip?ver=76_2");
}

TEST_F(MapTables, NoDirectoryRowNoAddress) {
  ASSERT_EQ(loadText("directoryVersion.txt", "id\turl\tversion\nother\tx/\t1\n"), "");
  EXPECT_EQ(map()->getTxtUrl(), std::nullopt);
  EXPECT_EQ(tables::lookup(&QXTemplateDataManager::mapThemeSourceLoader, "alice")->getMapThemeUrl(), std::nullopt);
}

TEST_F(MapTables, SurfaceElementAnswersOnlyTheEffectsOfItsKind) {
  struct Case {
    int element;
    int effect;
    double value;
  };
  const Case cases[] = {
      {5, QXGlobaldef::WARRIOR_ATTACK_EFFECT, 100}, {5, QXGlobaldef::WARRIOR_SPEED_EFFECT, 50},
      {5, QXGlobaldef::WARRIOR_RANGE_EFFECT, 0},    {1, QXGlobaldef::WARRIOR_ATTACK_EFFECT, 10},
      {1, QXGlobaldef::WARRIOR_SPEED_EFFECT, 0},
  };
  for (const Case& c : cases) {
    const auto element = tables::lookup(&QXTemplateDataManager::surfaceElementTemplateLoader, c.element);
    EXPECT_DOUBLE_EQ(element->getValue(c.effect), c.value) << c.element << "/" << c.effect;
  }
  QXSurfaceElementTemplate row;
  row.value_1 = 7;
  for (int kind = 2; kind <= 4; ++kind) {
    row.type = kind;
    const int effects[] = {QXGlobaldef::WARRIOR_SPEED_EFFECT, QXGlobaldef::WARRIOR_CRIT_PROBABILITY_EFFECT,
                           QXGlobaldef::WARRIOR_RANGE_EFFECT};
    EXPECT_DOUBLE_EQ(row.getValue(effects[kind - 2]), 7) << kind;
    EXPECT_DOUBLE_EQ(row.getValue(QXGlobaldef::WARRIOR_ATTACK_EFFECT), 0) << kind;
  }
  row.type = 6;
  EXPECT_DOUBLE_EQ(row.getValue(QXGlobaldef::WARRIOR_ATTACK_EFFECT), 0);
}

TEST_F(MapTables, FrameRows) {
  EXPECT_EQ(tables::lookup(&QXTemplateDataManager::frameInfoLoader, "monster_13001_walk")->frame, 12);
  EXPECT_EQ(tables::lookup(&QXTemplateDataManager::frameInfoLoader, "monster_13001_idle"), nullptr);
}

class GridCells : public MapTables {
 protected:
  QXTextLoader<QXGridTemplate> grid{tables::TableBytes{battletables::readFixture("grid_821.txt")}, nullptr};
  std::shared_ptr<QXGridTemplate> cell(const char* rowCol) { return grid.getValue(rowCol); }
};

TEST_F(GridCells, AddressGivesRowAndColumn) {
  struct Case {
    std::optional<std::string> rowCol;
    int row;
    int col;
  };
  const Case cases[] = {{"15_11", 15, 11}, {"20_6", 20, 6}, {"7", 7, 0}, {"", 0, 0}, {std::nullopt, 0, 0}};
  QXGridTemplate row;
  for (const Case& c : cases) {
    row.row_col = c.rowCol;
    EXPECT_EQ(row.row(), c.row) << c.rowCol.value_or("none");
    EXPECT_EQ(row.col(), c.col) << c.rowCol.value_or("none");
  }
  EXPECT_EQ(cell("15_11")->npcType, 0);  // empty cells read 0
  EXPECT_EQ(cell("15_11")->npcValue, 0);
  EXPECT_EQ(cell("20_6")->funType, 3);
}

TEST_F(GridCells, SurfaceElementOnlyOnElementCells) {
  ASSERT_NE(cell("3_4")->getSurfaceElementTemplate(), nullptr);
  EXPECT_EQ(cell("3_4")->getSurfaceElementTemplate()->key, "5");
  EXPECT_EQ(cell("3_5")->getSurfaceElementTemplate(), nullptr);    // npcValue 0
  EXPECT_EQ(cell("15_11")->getSurfaceElementTemplate(), nullptr);  // nothing on it
  EXPECT_EQ(cell("20_6")->getSurfaceElementTemplate(), nullptr);   // a tower cell
}

TEST_F(GridCells, NpcTowerOnlyWhereTheTollgateShowsIt) {
  // Tollgate 1 shows NPC towers, tollgate 2 does not.
  ASSERT_NE(cell("20_6")->getWarriorTemplate(1), nullptr);
  EXPECT_EQ(cell("20_6")->getWarriorTemplate(1)->key, "60019");
  EXPECT_EQ(cell("20_6")->getWarriorTemplate(2), nullptr);
  EXPECT_EQ(cell("4_4")->getWarriorTemplate(1), nullptr);  // npcValue 0
  EXPECT_EQ(cell("3_4")->getWarriorTemplate(1), nullptr);  // an element cell
}

}  // namespace
