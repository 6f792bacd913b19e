/*
 * Answers how much a map cell adds to one warrior effect by matching the cell's type with the
 * effect asked for. An unset value comes back as kNoNumber, not as 0.
 */
#include "templates/QXSurfaceElementTemplate.h"

#include "core/QXGlobaldef.h"

double QXSurfaceElementTemplate::getValue(std::int32_t effect) const {
  switch (type) {
    case TYPE_ADD_WARRIOR_ATTACK:
      return effect == QXGlobaldef::WARRIOR_ATTACK_EFFECT ? value_1 : 0;
    case TYPE_ADD_WARRIOR_SPEED:
      return effect == QXGlobaldef::WARRIOR_SPEED_EFFECT ? value_1 : 0;
    case TYPE_ADD_WARRIOR_CRIT_PROBABILITY_EFFECT:
      return effect == QXGlobaldef::WARRIOR_CRIT_PROBABILITY_EFFECT ? value_1 : 0;
    case TYPE_ADD_WARRIOR_RANGE:
      return effect == QXGlobaldef::WARRIOR_RANGE_EFFECT ? value_1 : 0;
    case TYPE_ADD_WARRIOR_ATTACK_ADN_SPEED:
      // With value_1 10 and value_2 5, attack gets 10, speed 5 and range 0.
      if (effect == QXGlobaldef::WARRIOR_ATTACK_EFFECT) return value_1;
      if (effect == QXGlobaldef::WARRIOR_SPEED_EFFECT) return value_2;
      return 0;
    default:
      return 0;
  }
}
