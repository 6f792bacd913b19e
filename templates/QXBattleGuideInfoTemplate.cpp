/*
 * Reads the tutorial's click area out of the text column value_d.
 */
#include "templates/QXBattleGuideInfoTemplate.h"

#include "templates/RegistryLookup.h"

QXBattleGuideInfoTemplate::Size QXBattleGuideInfoTemplate::clickAreaWidthAndHeight() const {
  if (!value_d) return {};
  const auto parts = tables::splitText(*value_d, ';');
  Size size;
  size.width = tables::cellToInt(parts[0]);
  // "120;80" gives width 120 and height 80, while "120" alone leaves the height at 0.
  if (parts.size() > 1) size.height = tables::cellToInt(parts[1]);
  return size;
}
