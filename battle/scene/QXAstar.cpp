/*
 * Finds a road over the isRoad cells by always expanding the open mark with the least f. The
 * constructor flattens the grid into one row-major array; findWay then offers the current mark's
 * neighbours through openable and open, and takes the next current mark from pick until that is
 * the end cell or nothing is left open. These methods share the marks, buckets and stamps, so one
 * object can run only one search at a time.
 */
#include "battle/scene/QXAstar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Row and column offsets; their order settles which of two neighbours with equal f enters the
// bucket, and so leaves it, first.
constexpr std::int32_t kSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

}  // namespace

QXAstar::QXAstar(const GridRows& cells) {
  rows_ = static_cast<std::int32_t>(cells.size());
  cols_ = rows_ > 0 ? static_cast<std::int32_t>(cells[0].size()) : 0;
  cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), nullptr);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    // Cells past the width of row 0 are dropped; those a short row lacks stay null, which openable
    // refuses.
    const std::size_t shared = std::min(cells[r].size(), static_cast<std::size_t>(cols_));
    for (std::size_t c = 0; c < shared; ++c) cells_[r * static_cast<std::size_t>(cols_) + c] = cells[r][c].get();
  }
  marked_.assign(cells_.size(), 0);
}

bool QXAstar::openable(std::int32_t row, std::int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return false;
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
  const QXGrid* cell = cells_[at];
  return cell != nullptr && marked_[at] != search_ && cell->isRoad();
}

void QXAstar::open(std::uint32_t mark) {
  const auto bucket = static_cast<std::size_t>(marks_[mark].f / STRAIGHT);
  if (bucket >= buckets_.size()) buckets_.resize(bucket + 1);
  buckets_[bucket].marks.push_back(mark);
  if (openCount_ == 0 || bucket < lowest_) lowest_ = bucket;
  highest_ = std::max(highest_, bucket);
  ++openCount_;
}

bool QXAstar::pick(std::uint32_t& mark) {
  // While openCount_ is above zero some bucket from lowest_ up holds a mark, so the scan below
  // needs no bounds check.
  if (openCount_ == 0) return false;
  while (buckets_[lowest_].empty()) ++lowest_;
  Bucket& bucket = buckets_[lowest_];
  mark = bucket.marks[bucket.head++];
  --openCount_;
  return true;
}

MonsterRoad QXAstar::findWay(std::int32_t startRow, std::int32_t startCol, std::int32_t endRow,
                             std::int32_t endCol) {
  // Only cells of the grid are ever marked: an end off the grid is never
  // reached (and keeps the costs small).
  if (endRow < 0 || endRow >= rows_ || endCol < 0 || endCol >= cols_) return {};
  if (++search_ == 0) {  // the stamps wrapped: forget every old mark
    std::fill(marked_.begin(), marked_.end(), 0);
    search_ = 1;
  }
  // Buckets above highest_ were not used by the last search and are already empty.
  for (std::size_t b = 0; b <= highest_ && b < buckets_.size(); ++b) {
    buckets_[b].marks.clear();
    buckets_[b].head = 0;
  }
  lowest_ = highest_ = 0;
  openCount_ = 0;
  marks_.clear();
  marks_.push_back(Mark{startRow, startCol, -1, 0, 0, 0});
  std::uint32_t current = 0;

  while (true) {
    // A copy, because the push_back below may move the marks.
    const Mark from = marks_[current];
    for (const auto& step : kSteps) {
      const std::int32_t row = from.posX + step[0];
      const std::int32_t col = from.posY + step[1];
      if (!openable(row, col)) continue;
      Mark mark{row, col, static_cast<std::int32_t>(current), from.g + STRAIGHT, 0, 0};
      // From (0,0) to (0,3), the neighbour (0,1) gets g 10, h 20, f 30 and goes to bucket 3; (1,0)
      // gets 10 + 40 = 50, bucket 5.
      mark.h = STRAIGHT * (std::abs(endRow - row) + std::abs(endCol - col));
      mark.f = mark.g + mark.h;
      marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)] =
          search_;
      marks_.push_back(mark);
      open(static_cast<std::uint32_t>(marks_.size() - 1));
    }
    if (!pick(current)) return {};

    if (marks_[current].posX == endRow && marks_[current].posY == endCol) {
      MonsterRoad road;
      for (std::int32_t at = static_cast<std::int32_t>(current); at >= 0;
           at = marks_[static_cast<std::size_t>(at)].pMark)
        road.push_back(RoadNode{marks_[static_cast<std::size_t>(at)].point(), false});
      return road;
    }
  }
}
