#pragma once
// One block of a knight class's members (30 at most: 10 pages of 3), with
// the page shown. prePage/nextPage move one page and give it, or give
// nothing and stay at the first/last page.
#include <cstdint>
#include <optional>
#include <vector>

#include "features/adventure/QXClassMemberInfo.h"

class QXClassBlockInfo {
 public:
  static constexpr std::size_t MEMBER_PAGE_SIZE = 3;
  static constexpr std::size_t MEMBER_PAGE_COUNT = 10;
  using Page = std::vector<QXClassMemberInfo>;

  std::int32_t blockIndex = -1;
  std::vector<QXClassMemberInfo> blockData;
  std::int32_t blockVer = 0;
  std::int32_t curPageIndex = 0;

  std::int32_t preBlockIndex() const { return blockIndex <= 0 ? -1 : blockIndex - 1; }
  std::int32_t nextBlockIndex() const { return blockIndex + 1; }
  bool empty() const { return blockData.empty(); }
  std::size_t pageCount() const { return (blockData.size() + MEMBER_PAGE_SIZE - 1) / MEMBER_PAGE_SIZE; }

  std::optional<Page> curPage() const;
  std::optional<Page> prePage();
  std::optional<Page> nextPage();
};
