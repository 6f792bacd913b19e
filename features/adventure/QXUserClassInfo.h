#pragma once
// The player's knight-class record. Only `today` and `honourPoint` are
// filled by the server (the login, then the replies that grant honour);
// class type, rank, awards and member blocks keep their defaults.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "features/adventure/QXClassBlockInfo.h"

struct QXUserClassInfo {
  static constexpr std::int32_t ROYAL_KNIGHT = 1;
  static constexpr std::int32_t HELL_KNIGHT = 2;

  std::int32_t classNum = 0;
  std::int32_t classType = 0;
  std::int32_t classRank = 0;
  std::vector<std::int32_t> classAwards;  // weekday slot 0-6: rank subsection, -1 none
  std::int32_t today = 0;
  std::int32_t requestVersion = 0;
  std::vector<std::shared_ptr<QXClassBlockInfo>> blockList;
  std::int32_t totalSize = std::numeric_limits<std::int32_t>::max();
  std::int32_t honourPoint = 0;

  std::string className() const;
  std::int32_t totalBlockSize() const;
  std::int32_t totalPageSize() const;
  // The award ids of the weekly slots, today's slot and empty slots left out.
  std::vector<std::int32_t> awardIdList() const;
  std::shared_ptr<QXClassBlockInfo> getBlockByIndex(std::int32_t blockIndex) const;
};
