/*
 * Pins the mapping from effect numbers to soul types that soulTypeFor() gives. One test walks
 * twelve pairs, with both sides taken from the shared constants, and then tries an effect that has
 * no partner. The function is static, so neither a registry nor a loaded row is needed.
 */
#include <gtest/gtest.h>

#include "core/QXGlobaldef.h"
#include "enum/ItemConst.h"
#include "templates/QXItemSoulInfoTemplate.h"

namespace {

// The soul row's effect pairs are written in soul-type numbers; they must
// name the same kinds as ItemConst.
TEST(SoulEffectTest, SoulTypesServeTheEffectsTheSoulRowPairsThemWith) {
  struct Case {
    std::int32_t effect;
    std::int32_t soulType;
  };
  // SOUL_TYPE_A to SOUL_TYPE_L each appear once, so exchanging two types in the mapping fails two
  // rows, and the printed effect number tells which.
  const Case cases[] = {
      {QXGlobaldef::WARRIOR_ATTACK_EFFECT, ItemConst::SOUL_TYPE_H},
      {QXGlobaldef::WARRIOR_SPEED_EFFECT, ItemConst::SOUL_TYPE_G},
      {QXGlobaldef::WARRIOR_CRIT_PROBABILITY_EFFECT, ItemConst::SOUL_TYPE_I},
      {QXGlobaldef::WARRIOR_RANGE_EFFECT, ItemConst::SOUL_TYPE_E},
      {QXGlobaldef::WARRIOR_SKILL_EFFECT, ItemConst::SOUL_TYPE_B},
      {QXGlobaldef::WARRIOR_ADD_ENERGY_EFFECT, ItemConst::SOUL_TYPE_D},
      {QXGlobaldef::PRINCESS_SKILL_PROBABILITY_EFFECT, ItemConst::SOUL_TYPE_A},
      {QXGlobaldef::PRINCESS_SKILL_EFFECT, ItemConst::SOUL_TYPE_C},
      {QXGlobaldef::PRINCESS_INITIATIVE_SKILL_COOL_DOWN_TIME_EFFECT, ItemConst::SOUL_TYPE_F},
      {QXGlobaldef::BATTLE_ENERGY_GAIN, ItemConst::SOUL_TYPE_J},
      {QXGlobaldef::WARRIOR_HP_EFFECT, ItemConst::SOUL_TYPE_K},
      {QXGlobaldef::WARRIOR_DEFENSE_EFFECT, ItemConst::SOUL_TYPE_L},
  };
  for (const auto& c : cases) EXPECT_EQ(QXItemSoulInfoTemplate::soulTypeFor(c.effect), c.soulType) << c.effect;
  // An effect without a soul type gives 0, not an error.
  EXPECT_EQ(QXItemSoulInfoTemplate::soulTypeFor(13), 0);
}

}  // namespace
