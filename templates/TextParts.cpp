#include "templates/TextParts.h"

#include "data/CellValue.h"

namespace tables {

std::vector<std::string_view> splitText(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::int32_t> splitInts(std::string_view text, char separator) {
  std::vector<std::int32_t> values;
  for (const auto part : splitText(text, separator)) values.push_back(cellToInt(part));
  return values;
}

}  // namespace tables
