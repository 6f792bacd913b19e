/*
 * Decides how much a soul item adds to a given effect. A fixed table pairs twelve effect kinds
 * with twelve soul types, and a row gives its value only for the kind paired with its own type.
 */
#include "templates/QXItemSoulInfoTemplate.h"

#include <array>
#include <utility>

#include "core/QXGlobaldef.h"

namespace {

// Effect kind and the soul type that serves it (soul types 1 to 12 are
// ItemConst's SOUL_TYPE_A to SOUL_TYPE_L).
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 12> kEffectSoulType = {{
    {QXGlobaldef::WARRIOR_ATTACK_EFFECT, 8},
    {QXGlobaldef::WARRIOR_SPEED_EFFECT, 7},
    {QXGlobaldef::WARRIOR_CRIT_PROBABILITY_EFFECT, 9},
    {QXGlobaldef::WARRIOR_RANGE_EFFECT, 5},
    {QXGlobaldef::WARRIOR_SKILL_EFFECT, 2},
    {QXGlobaldef::WARRIOR_ADD_ENERGY_EFFECT, 4},
    {QXGlobaldef::PRINCESS_SKILL_PROBABILITY_EFFECT, 1},
    {QXGlobaldef::PRINCESS_SKILL_EFFECT, 3},
    {QXGlobaldef::PRINCESS_INITIATIVE_SKILL_COOL_DOWN_TIME_EFFECT, 6},
    {QXGlobaldef::BATTLE_ENERGY_GAIN, 10},
    {QXGlobaldef::WARRIOR_HP_EFFECT, 11},
    {QXGlobaldef::WARRIOR_DEFENSE_EFFECT, 12},
}};

}  // namespace

// Scans the pairs in order; 0 can mean "not served" because the table's soul types start at 1.
std::int32_t QXItemSoulInfoTemplate::soulTypeFor(std::int32_t effectKind) {
  for (const auto& [kind, soulType] : kEffectSoulType) {
    if (kind == effectKind) return soulType;
  }
  return 0;
}

double QXItemSoulInfoTemplate::getEffectValue(std::int32_t effectKind) const {
  const std::int32_t served = soulTypeFor(effectKind);
  // The test for 0 comes first because a row whose type is still 0 would otherwise match each
  // unserved kind. For WARRIOR_ATTACK_EFFECT served is 8, so a row of type 8 gives its value and
  // one of type 7 gives 0.
  return served != 0 && type == served ? value.getValue() : 0;
}
