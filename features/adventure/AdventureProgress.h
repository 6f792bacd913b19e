#pragma once
// The player's adventure progress as the session holds it, read one way by
// every adventure screen: a flag past the end of its list (or before its
// start) is unset, an absent count is 0.
#include <cstdint>
#include <vector>

namespace AdventureProgress {
bool flagAt(const std::vector<bool>& flags, std::int32_t position);
// Flag customs - 1 of the session's tollgate list.
bool customsPassed(std::int32_t customsId);
// Entry customs - 1 of the session's small-tollgate list.
std::int32_t passedSubTollgates(std::int32_t customsId);
// Flags (c - 1) x 2 and (c - 1) x 2 + 1 of the session's chapter list.
bool chapterFinished(std::int32_t chapterId);
bool chapterAwardTaken(std::int32_t chapterId);
// The set flags among positions 0 to COUNT - 1 (all of them for a negative COUNT).
std::int32_t countSet(const std::vector<bool>& flags, std::int32_t count = -1);
}  // namespace AdventureProgress
