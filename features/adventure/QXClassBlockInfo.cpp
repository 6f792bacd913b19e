/*
 * Cuts the member list into pages on demand, so nothing but the page index has to be kept in step
 * with it.
 */
#include "features/adventure/QXClassBlockInfo.h"

#include <algorithm>

std::optional<QXClassBlockInfo::Page> QXClassBlockInfo::curPage() const {
  if (curPageIndex < 0 || static_cast<std::size_t>(curPageIndex) >= pageCount()) return std::nullopt;
  const std::size_t first = static_cast<std::size_t>(curPageIndex) * MEMBER_PAGE_SIZE;
  // With 7 members, page 2 runs from 6 to min(9, 7) and holds one.
  const std::size_t last = std::min(first + MEMBER_PAGE_SIZE, blockData.size());
  return Page(blockData.begin() + static_cast<std::ptrdiff_t>(first), blockData.begin() + static_cast<std::ptrdiff_t>(last));
}

std::optional<QXClassBlockInfo::Page> QXClassBlockInfo::prePage() {
  if (curPageIndex <= 0) return std::nullopt;
  --curPageIndex;
  return curPage();
}

std::optional<QXClassBlockInfo::Page> QXClassBlockInfo::nextPage() {
  // Adding on the left avoids pageCount() - 1, which would wrap when the block is empty.
  if (static_cast<std::size_t>(curPageIndex) + 1 >= pageCount()) return std::nullopt;
  ++curPageIndex;
  return curPage();
}
