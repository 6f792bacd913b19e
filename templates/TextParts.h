#pragma once
// Splitting of the small lists that table cells carry ("11,12,13", "11:30").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// Every piece between separators, empty pieces included ("a,,b," gives 4).
std::vector<std::string_view> splitText(std::string_view text, char separator);
// Every piece cut to an integer; an empty or non-numeric piece gives 0.
std::vector<std::int32_t> splitInts(std::string_view text, char separator);

}  // namespace tables
