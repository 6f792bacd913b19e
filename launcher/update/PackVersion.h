#pragma once
// Versions of update and chapter packs. Parts are compared as numbers where
// both are digits, so 1.0.10 is newer than 1.0.9 and chapter 10 than 9; a
// part that is not a number falls back to text order.
#include <cstddef>
#include <string_view>

namespace pack {

// -1, 0 or 1: one part of a version against another. An empty part is equal
// to anything, so the next part decides.
int compareVersionPart(std::string_view a, std::string_view b);

// Whether dotted version a is newer than b, looking at the first `parts`
// parts only; equal versions are not newer.
bool isNewerVersion(std::string_view a, std::string_view b, std::size_t parts = 3);

}  // namespace pack
