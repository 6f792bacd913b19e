#pragma once
// Where a princess kind's image movie is read from: its row under the
// princess image directory, with the session's cache version.
#include <cstdint>
#include <optional>
#include <string>

namespace PrincessImageMovie {
std::optional<std::string> address(std::int32_t assetsId);
}  // namespace PrincessImageMovie
