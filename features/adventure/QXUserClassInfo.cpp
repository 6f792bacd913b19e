/*
 * Derives page counts, weekly award ids, a team name and block lookups from the knight-class
 * record, changing none of its fields. An untouched record has no awards or blocks, so both
 * lookups then come back empty.
 */
#include "features/adventure/QXUserClassInfo.h"

#include "core/QXCoreServices.h"
#include "data/QXFormulaUtil.h"

namespace {
// Widened to 64 bits because totalSize starts at the int32 maximum, where adding by - 1 would
// overflow. With by = 10, a total of 21 gives (21 + 9) / 10 = 3.
std::int32_t roundedUp(std::int32_t total, std::int64_t by) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(total) + by - 1) / by);
}
}  // namespace

std::string QXUserClassInfo::className() const {
  return QXCoreServices::localMessage(classType == ROYAL_KNIGHT ? "royalKnightTeam" : "abysmalKnightTeam");
}

std::int32_t QXUserClassInfo::totalBlockSize() const {
  return roundedUp(totalSize, QXClassBlockInfo::MEMBER_PAGE_SIZE * QXClassBlockInfo::MEMBER_PAGE_COUNT);
}

std::int32_t QXUserClassInfo::totalPageSize() const { return roundedUp(totalSize, QXClassBlockInfo::MEMBER_PAGE_SIZE); }

std::vector<std::int32_t> QXUserClassInfo::awardIdList() const {
  constexpr std::int32_t kWeek = 7;
  // The second modulo keeps the slot in 0-6 for a negative day too: 9 gives 2, -1 gives 6.
  const std::int32_t todaySlot = ((today % kWeek) + kWeek) % kWeek;
  std::vector<std::int32_t> ids;
  for (std::size_t slot = 0; slot < classAwards.size(); ++slot) {
    // Skipped slots leave no gap, so a position in the result is not a weekday.
    if (static_cast<std::int32_t>(slot) == todaySlot || classAwards[slot] == -1) continue;
    ids.push_back(QXFormulaUtil::runFormulaInt("knights_rank_subsection_award", {{"rank_subsection", classAwards[slot]}}));
  }
  return ids;
}

std::shared_ptr<QXClassBlockInfo> QXUserClassInfo::getBlockByIndex(std::int32_t blockIndex) const {
  // Matches the index stored in the block, not its place in the list.
  for (const auto& block : blockList)
    if (block->blockIndex == blockIndex) return block;
  return nullptr;
}
