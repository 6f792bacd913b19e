#include "templates/AwardMap.h"

#include <string>

#include "data/CellValue.h"
#include "runtime/numbers.h"
#include "templates/RegistryLookup.h"
#include "templates/TextParts.h"

AwardMap AwardMap::parse(const std::optional<std::string>& text) {
  AwardMap map;
  if (!text || text->empty() || *text == "0" || runtime::utf16Length(*text) < 3) return map;
  for (const auto piece : tables::splitText(*text, ',')) {
    const auto sides = tables::splitText(piece, ':');
    const std::int32_t id = tables::cellToInt(sides[0]);
    const std::int32_t count = sides.size() > 1 ? tables::cellToInt(sides[1]) : 0;
    map.set(id, count);
  }
  return map;
}

std::optional<std::int32_t> AwardMap::count(std::int32_t id) const {
  for (const auto& pair : pairs_) {
    if (pair.id == id) return pair.count;
  }
  return std::nullopt;
}

void AwardMap::set(std::int32_t id, std::int32_t count) {
  for (auto& pair : pairs_) {
    if (pair.id == id) {
      pair.count = count;
      return;
    }
  }
  pairs_.push_back(Pair{id, count});
}
