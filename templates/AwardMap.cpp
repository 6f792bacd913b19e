#include "templates/AwardMap.h"

#include <string>

#include "data/CellValue.h"
#include "runtime/numbers.h"

AwardMap AwardMap::parse(const std::optional<std::string>& text) {
  AwardMap map;
  if (!text || text->empty() || *text == "0" || runtime::utf16Length(*text) < 3) return map;
  const std::string_view all(*text);
  // One pass over the text, no piece copied.
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = all.find(',', start);
    const std::string_view piece = all.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                     : comma - start);
    const std::size_t colon = piece.find(':');
    const std::int32_t id = tables::cellToInt(piece.substr(0, colon));
    // Only the part up to a second ":" is the count, as a split at ":" would give.
    std::int32_t count = 0;
    if (colon != std::string_view::npos) {
      const std::string_view rest = piece.substr(colon + 1);
      count = tables::cellToInt(rest.substr(0, rest.find(':')));
    }
    map.set(id, count);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return map;
}

std::optional<std::int32_t> AwardMap::count(std::int32_t id) const {
  const auto found = indexOf_.find(id);
  if (found == indexOf_.end()) return std::nullopt;
  return pairs_[found->second].count;
}

void AwardMap::set(std::int32_t id, std::int32_t count) {
  const auto [found, added] = indexOf_.emplace(id, pairs_.size());
  if (added) {
    pairs_.push_back(Pair{id, count});
  } else {
    pairs_[found->second].count = count;
  }
}
