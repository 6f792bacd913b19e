#include "battle/scene/QXAstar.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

constexpr std::int32_t kSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

std::uint64_t openKey(std::int32_t f, std::size_t insertion) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) << 32) | static_cast<std::uint32_t>(insertion);
}

}  // namespace

QXAstar::QXAstar(const GridRows& cells) : cells_(cells) {
  rows_ = static_cast<std::int32_t>(cells.size());
  cols_ = rows_ > 0 ? static_cast<std::int32_t>(cells[0].size()) : 0;
  marked_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), 0);
}

bool QXAstar::openable(std::int32_t row, std::int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return false;
  const auto& cellRow = cells_[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(col) >= cellRow.size()) return false;
  const auto& cell = cellRow[static_cast<std::size_t>(col)];
  if (!cell || !cell->isRoad()) return false;
  return marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)] !=
         search_;
}

MonsterRoad QXAstar::findWay(std::int32_t startRow, std::int32_t startCol, std::int32_t endRow,
                             std::int32_t endCol) {
  if (++search_ == 0) {  // the stamps wrapped: forget every old mark
    std::fill(marked_.begin(), marked_.end(), 0);
    search_ = 1;
  }
  marks_.clear();
  open_.clear();
  marks_.push_back(Mark{startRow, startCol, -1, 0, 0, 0});
  std::size_t current = 0;

  while (true) {
    const Mark from = marks_[current];
    for (const auto& step : kSteps) {
      const std::int32_t row = from.posX + step[0];
      const std::int32_t col = from.posY + step[1];
      if (!openable(row, col)) continue;
      Mark mark{row, col, static_cast<std::int32_t>(current), from.g + STRAIGHT, 0, 0};
      mark.h = STRAIGHT * (std::abs(endRow - row) + std::abs(endCol - col));
      mark.f = mark.g + mark.h;
      marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col)] =
          search_;
      open_.push_back(openKey(mark.f, marks_.size()));
      std::push_heap(open_.begin(), open_.end(), std::greater<>());
      marks_.push_back(mark);
    }
    if (open_.empty()) return {};
    std::pop_heap(open_.begin(), open_.end(), std::greater<>());
    current = static_cast<std::size_t>(open_.back() & 0xffffffffu);
    open_.pop_back();

    if (marks_[current].posX == endRow && marks_[current].posY == endCol) {
      MonsterRoad road;
      for (std::int32_t at = static_cast<std::int32_t>(current); at >= 0; at = marks_[static_cast<std::size_t>(at)].pMark)
        road.push_back(RoadNode{marks_[static_cast<std::size_t>(at)].point(), false});
      return road;
    }
  }
}
