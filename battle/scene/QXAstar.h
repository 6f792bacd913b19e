#pragma once
// Four-direction A* over the road cells of a map (`QXGrid::isRoad`). The
// search is the game's own, kept exactly because every client of a fight must
// find the same roads:
//   - neighbours in the order (r, c-1), (r+1, c), (r, c+1), (r-1, c);
//   - a cell gets its mark, parent and cost once, from the first mark that
//     reaches it, and is never reopened (so a road is not always shortest);
//   - the start cell is not marked at the outset (a neighbour may mark it);
//   - the end is recognised when it is taken out of the open list.
// The open list is a priority queue keyed by (f, insertion number): the same
// pick as sorting the list stably by f before every pick and taking the first.
// One path finder serves any number of searches on the same cells and keeps
// its buffers between them. Rows shorter than row 0 count as ending early.
#include <cstdint>
#include <vector>

#include "battle/scene/MonsterRoad.h"
#include "battle/scene/QXGrid.h"

class QXAstar {
 public:
  static constexpr std::int32_t STRAIGHT = 10;
  static constexpr std::int32_t SLANT = 14;  // no diagonal step is ever taken

  // One entry of the open list; `pMark` indexes the mark it was reached from
  // (-1 for the start mark).
  struct Mark {
    std::int32_t posX = 0;  // row
    std::int32_t posY = 0;  // column
    std::int32_t pMark = -1;
    std::int32_t g = 0;
    std::int32_t h = 0;
    std::int32_t f = 0;
    GridPos point() const { return GridPos{posX, posY}; }
  };

  // The cells must outlive the path finder and keep their shape.
  explicit QXAstar(const GridRows& cells);

  // The road from the start to the end, end first; empty when the end cannot
  // be reached.
  MonsterRoad findWay(std::int32_t startRow, std::int32_t startCol, std::int32_t endRow, std::int32_t endCol);

  std::int32_t rowCount() const { return rows_; }
  std::int32_t colCount() const { return cols_; }

 private:
  bool openable(std::int32_t row, std::int32_t col) const;

  const GridRows& cells_;
  std::int32_t rows_ = 0;
  std::int32_t cols_ = 0;
  std::vector<Mark> marks_;            // every mark of the search; index = insertion number
  std::vector<std::uint64_t> open_;    // heap of (f << 32 | insertion number), smallest on top
  std::vector<std::uint32_t> marked_;  // per cell: the search that marked it
  std::uint32_t search_ = 0;
};
