/*
 * Declares the fixed-size surname and given-name tables that NameGenerator indexes.
 */
#pragma once
#include <array>
#include <string_view>

namespace namelists {
extern const std::array<std::string_view, 280> surnames;
extern const std::array<std::string_view, 2000> givenNames;
}  // namespace namelists
