#pragma once
// Integer lists that table cells carry ("11,12,13", "11:30").
#include <cstdint>
#include <string_view>
#include <vector>

namespace tables {

// Every piece between separators (empty pieces included) cut to an integer;
// an empty or non-numeric piece gives 0.
std::vector<std::int32_t> splitInts(std::string_view text, char separator);

}  // namespace tables
