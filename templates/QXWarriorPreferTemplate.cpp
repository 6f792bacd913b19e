/*
 * Picks a gift item's name colour from a four-entry array; quality 4 reads index 3 after the range
 * check.
 */
#include "templates/QXWarriorPreferTemplate.h"

#include <array>

std::string QXWarriorPreferTemplate::qualityColorString() const {
  static constexpr std::array<const char*, 4> kColors = {"#7f623f", "#4c8a23", "#3a7fc6", "#983dcc"};
  if (quality < WHITE || quality > PURPLE) return "#0";
  return kColors[static_cast<std::size_t>(quality - WHITE)];
}
