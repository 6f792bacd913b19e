#pragma once
// The fixture map (tests/fixtures/grids/grid_fixture.txt, 6 x 6): two roads,
// starts 102 at 0_4 and 101 at 5_0, end at 3_5; tower cells on both layers, a
// slope, a decoration, an NPC tower and a surface element. A fresh context and
// registry per case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/scene/MapData.h"
#include "data/QXTextLoader.h"
#include "tests/templates/BattleTablesFixture.h"

namespace battletest {

// Something standing on a cell (a tower, an obstacle) that the map code only
// tests for presence: the battle objects are not needed for that.
template <class T>
std::shared_ptr<T> standing() {
  static char token;
  return std::shared_ptr<T>(std::shared_ptr<char>(), reinterpret_cast<T*>(&token));
}

// A file of the source tree, by its path from the tree's root.
inline std::string readSourceFile(const std::string& path) {
  const char* root = std::getenv("QX_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/" + path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::string readGridFixture(const std::string& file) { return readSourceFile("tests/fixtures/grids/" + file); }

inline std::shared_ptr<QXTextLoader<QXGridTemplate>> loadGrid(std::string text) {
  return std::make_shared<QXTextLoader<QXGridTemplate>>(tables::TableBytes{std::move(text)}, nullptr);
}

class MapFixture : public battletables::BattleTablesFixture {
 protected:
  static constexpr int kSide = 6;

  MapFixture() : rows_(loadGrid(readGridFixture("grid_fixture.txt"))) {
    map_.createGrids(rows_->getValueMap());
  }

  QXGrid& cell(int row, int col) { return *map_.getGridAt(row, col); }

  std::shared_ptr<QXTextLoader<QXGridTemplate>> rows_;
  MapData map_{kSide, kSide};
};

}  // namespace battletest
