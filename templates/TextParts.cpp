/*
 * Converts split pieces in their order: "11:30" cut at ':' gives 11, then 30.
 */
#include "templates/TextParts.h"

#include "data/CellValue.h"
#include "templates/RegistryLookup.h"

namespace tables {

std::vector<std::int32_t> splitInts(std::string_view text, char separator) {
  std::vector<std::int32_t> values;
  for (const auto part : splitText(text, separator)) values.push_back(cellToInt(part));
  return values;
}

}  // namespace tables
