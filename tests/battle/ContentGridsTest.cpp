// The sample content's battle maps: every tollgate's grid file, found the way
// the battle finds it (tollgate map_id -> map row -> file in the map
// directory), passes the grid file checks and gives a road for every start
// key its waves name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/scene/MapData.h"
#include "battle/scene/MapGridFile.h"
#include "core/QXSession.h"
#include "runtime/display/Stage.h"
#include "templates/QXMapSourceTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "tests/battle/MapFixture.h"
#include "tests/templates/BattleTablesFixture.h"
#include "ui/QXScrollMessage.h"

namespace {

std::string readContent(const std::string& path) { return battletest::readSourceFile("content/" + path); }
bool inContent(const std::string& path) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  return root != nullptr && std::filesystem::exists(std::filesystem::path(root) / "content" / path);
}

class ContentGridsTest : public battletables::BattleTablesFixture {
 protected:
  ContentGridsTest() {
    for (const char* file : {"tollgate_info.txt", "tollgate_monster_born.txt", "monster_info.txt", "surface_element.txt"})
      EXPECT_EQ(loadText(file, readContent(std::string("rsc/settings/base_data/") + file)), "") << file;
    for (const char* file : {"map_res_info.txt", "directoryVersion.txt"})
      EXPECT_EQ(loadText(file, readContent(std::string("rsc/settings/res_version_data/") + file)), "") << file;
    QXScrollMessage::init(*stage_);
  }
  std::shared_ptr<runtime::display::Stage> stage_ = runtime::display::Stage::make();
};

TEST_F(ContentGridsTest, EveryTollgateHasASoundGridWithARoadForEveryStartItsWavesName) {
  QXSession::cacheVersion() = "";
  const auto tollgates = tables::allRows(&QXTemplateDataManager::tollgateLoader);
  ASSERT_GE(tollgates.size(), 3u);
  std::set<std::string> maps;
  for (const auto& tollgate : tollgates) {
    SCOPED_TRACE("tollgate " + std::to_string(tollgate->tollgate_id));
    const auto source = tables::lookup(&QXTemplateDataManager::mapSourceLoader, tollgate->map_id.value_or(""));
    ASSERT_NE(source, nullptr);
    const auto url = source->getTxtUrl();
    ASSERT_TRUE(url.has_value());
    const std::string path = url->substr(0, url->find('?'));
    EXPECT_EQ(path, "rsc/res/map/" + source->txt_url.value_or(""));
    maps.insert(path);

    // A chapter past the first may bring its grids in its pack (content/chapters/<id>/); the
    // random tollgates (chapter 0) and the practice chapter use the base grids.
    const std::string packed = "chapters/" + std::to_string(tollgate->chapter_id) + "/" + source->txt_url.value_or("");
    const std::string grid = tollgate->chapter_id > 1 && inContent(packed) ? readContent(packed) : readContent(path);
    const auto file = MapGridFile::read(grid, path, tollgate->row_num, tollgate->col_num);
    ASSERT_TRUE(file.ok()) << file.error;
    MapData map(tollgate->row_num, tollgate->col_num);
    map.createGrids(file.rows->getValueMap());
    ASSERT_NE(map.getCenterGrid(*tollgate), nullptr);
    MonsterRoadMap roads;
    const auto centre = tollgate->getCenterPoint();
    ASSERT_TRUE(map.findMonsterRoads(roads, GridPos{centre->x, centre->y}));
    EXPECT_FALSE(map.getSurfaceElementGrids().empty());
    for (const auto& born : tables::allRows(&QXTemplateDataManager::tollgateMonsterLoader)) {
      if (born->tollgate_id != tollgate->tollgate_id) continue;
      if (born->key_point_id > QXGrid::FUN_TYPT_START_POINT_MIN_ID) {
        EXPECT_TRUE(roads.contains(born->key_point_id));
      }
      EXPECT_GT(born->monsterCount(), 0) << "born row " << born->id.value_or("");
    }
  }
  EXPECT_EQ(maps.size(), 4u);  // a map per tollgate of chapter 1, and chapter 2 its own
}

// The first tollgate's map brings one tower of its own (warrior 10001 on
// 8_12), which the scene places at the start of a solo fight for half its cost.
TEST_F(ContentGridsTest, TheFirstMapHasItsOwnTowerWhereTheTollgateShowsIt) {
  QXSession::cacheVersion() = "";
  ASSERT_EQ(loadText("warrior_info.txt", readContent("rsc/settings/base_data/warrior_info.txt")), "");
  const auto tollgate = tables::lookup(&QXTemplateDataManager::tollgateLoader, 1);
  ASSERT_NE(tollgate, nullptr);
  ASSERT_NE(tollgate->is_show, 0);
  const auto source = tables::lookup(&QXTemplateDataManager::mapSourceLoader, tollgate->map_id.value_or(""));
  ASSERT_NE(source, nullptr);
  const std::string path = "rsc/res/map/" + source->txt_url.value_or("");
  const auto file = MapGridFile::read(readContent(path), path, tollgate->row_num, tollgate->col_num);
  ASSERT_TRUE(file.ok()) << file.error;
  std::vector<std::pair<std::string, int>> towers;
  file.rows->getValueMap().forEach([&](const auto& row) {
    if (const auto warrior = row->getWarriorTemplate(tollgate->tollgate_id)) towers.emplace_back(row->key, warrior->warrior_id);
  });
  EXPECT_EQ(towers, (std::vector<std::pair<std::string, int>>{{"8_12", 10001}}));
  const auto warrior = tables::lookup(&QXTemplateDataManager::warriorLoader, 10001);
  ASSERT_NE(warrior, nullptr);
  EXPECT_EQ(warrior->cost.getValue(), 50);
}

}  // namespace
