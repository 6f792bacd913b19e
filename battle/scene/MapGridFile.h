#pragma once
// A battle map's grid file, read through the table loader and checked before
// a battle is built on it. The file comes from outside (the application
// directory or a downloaded pack), so every fault is an error that names the
// file instead of a crash or a battle that cannot be won:
//   - not UTF-8 text, or a header naming a column QXGridTemplate lacks;
//   - a header whose first column is not "row_col";
//   - a ragged row: a line with another number of cells than the header;
//   - a cell key that is not "row_col" in decimal (no leading zeros) or lies
//     outside the tollgate's rowNum x colNum rectangle;
//   - a map size outside 1 .. MAX_SIDE on either side;
//   - no end point, no start point, or a start point whose road is cut.
// An accepted file builds a MapData whose findMonsterRoads answers true.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/QXTextLoader.h"
#include "templates/QXGridTemplate.h"

class MapGridFile {
 public:
  // The longest side a map may have; the shipped maps are 30 x 20.
  static constexpr std::int32_t MAX_SIDE = 200;

  struct Result {
    std::shared_ptr<QXTextLoader<QXGridTemplate>> rows;  // set only when the file is sound
    std::string error;                                  // "[MapGridFile] <file>: <what>"
    bool ok() const { return error.empty(); }
  };

  static Result read(std::string_view bytes, std::string_view fileName, std::int32_t rowNum, std::int32_t colNum);
};
