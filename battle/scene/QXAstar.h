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
// Costs are multiples of STRAIGHT, so the queue is a row of FIFO buckets by
// f / STRAIGHT: marks enter a bucket in insertion order, and the lowest
// non-empty bucket's first mark is the pick.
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

  // The cells must outlive the path finder and keep their shape (what stands
  // on them may change between searches).
  explicit QXAstar(const GridRows& cells);

  // The road from the start to the end, end first; empty when the end cannot
  // be reached (an end off the grid never is).
  MonsterRoad findWay(std::int32_t startRow, std::int32_t startCol, std::int32_t endRow, std::int32_t endCol);

  std::int32_t rowCount() const { return rows_; }
  std::int32_t colCount() const { return cols_; }

 private:
  // One bucket of the open list: marks of one f, by insertion number.
  struct Bucket {
    std::vector<std::uint32_t> marks;
    std::size_t head = 0;
    bool empty() const { return head == marks.size(); }
  };

  bool openable(std::int32_t row, std::int32_t col) const;
  void open(std::uint32_t mark);
  // Takes the first mark of the lowest non-empty bucket; false when none is left.
  bool pick(std::uint32_t& mark);

  std::int32_t rows_ = 0;
  std::int32_t cols_ = 0;
  std::vector<const QXGrid*> cells_;   // row-major, null past a short row or for a missing cell
  std::vector<Mark> marks_;            // every mark of the search; index = insertion number
  std::vector<Bucket> buckets_;        // by f / STRAIGHT
  std::size_t lowest_ = 0;             // no bucket below holds a mark
  std::size_t highest_ = 0;            // no bucket above has been used in this search
  std::size_t openCount_ = 0;
  std::vector<std::uint32_t> marked_;  // per cell: the search that marked it
  std::uint32_t search_ = 0;
};
