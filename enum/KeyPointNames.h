/*
 * Holds the clip names as compile-time string constants, so code looking up an anchor shares one
 * spelling with the assets.
 */
#pragma once
// Names of the anchor clips that animation assets carry.
#include <string_view>

class KeyPointNames {
 public:
  // No instances: the class serves only as a scope for the constants.
  KeyPointNames() = delete;

  // The value must match the clip's name in the asset exactly, including the "mc_" prefix and
  // letter case.
  static constexpr std::string_view POINT_NAME_HEAD_POINT = "mc_headPoint";
  static constexpr std::string_view POINT_NAME_CENTER_POINT = "mc_centerPoint";
  static constexpr std::string_view POINT_NAME_GRAVITY_POINT = "mc_gravityPoint";
  static constexpr std::string_view POINT_NAME_SHOOT_POINT = "mc_shootPoint";
  static constexpr std::string_view POINT_NAME_SKILL_POINT = "mc_skillPoint";
  static constexpr std::string_view POINT_NAME_SOUL_ENTITY_POINT = "mc_soulEntityPoint";
  static constexpr std::string_view POINT_NAME_ACTIVE_POINT = "mc_activePoint";
  // From here on the names carry the longer prefix "mc_logic_"; head, center and gravity exist in
  // both forms and are not interchangeable.
  static constexpr std::string_view POINT_NAME_LOGIC_ABOVE_POINT = "mc_logic_abovePoint";
  static constexpr std::string_view POINT_NAME_LOGIC_HEAD_POINT = "mc_logic_headPoint";
  static constexpr std::string_view POINT_NAME_LOGIC_CENTER_POINT = "mc_logic_centerPoint";
  static constexpr std::string_view POINT_NAME_LOGIC_GRAVITY_POINT = "mc_logic_gravityPoint";
};
