/*
 * Turns ids that count from 1 into positions in the session's lists and reads them within bounds,
 * so id 0 gives false or 0.
 */
#include "features/adventure/AdventureProgress.h"

#include "core/QXSession.h"

namespace AdventureProgress {

bool flagAt(const std::vector<bool>& flags, std::int32_t position) {
  return position >= 0 && static_cast<std::size_t>(position) < flags.size() && flags[static_cast<std::size_t>(position)];
}

bool customsPassed(std::int32_t customsId) { return flagAt(QXSession::tollgateList(), customsId - 1); }

std::int32_t passedSubTollgates(std::int32_t customsId) {
  const runtime::amf::Value& list = QXSession::smallTollgateList();
  if (!list.isArray() || customsId < 1 || static_cast<std::size_t>(customsId) > list.size()) return 0;
  return list[static_cast<std::size_t>(customsId - 1)].toInt();
}

// Each chapter owns two neighbouring flags: chapter 3 has its finish at position 4 and its award
// at position 5.
bool chapterFinished(std::int32_t chapterId) { return flagAt(QXSession::chapterTotalList(), (chapterId - 1) * 2); }

bool chapterAwardTaken(std::int32_t chapterId) {
  return flagAt(QXSession::chapterTotalList(), (chapterId - 1) * 2 + 1);
}

std::int32_t countSet(const std::vector<bool>& flags, std::int32_t count) {
  std::int32_t set = 0;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    // A count of 0 stops before the first flag, and a count beyond the list ends with the list.
    if (count >= 0 && static_cast<std::int32_t>(i) >= count) break;
    if (flags[i]) ++set;
  }
  return set;
}

}  // namespace AdventureProgress
