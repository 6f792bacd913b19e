/*
 * Integer codes that tell one tutorial step from another, kept as named constants on a class that
 * cannot be instantiated. The values are part of the data format, so a constant can be renamed
 * together with its users, but changing its number also means changing the table.
 */
#pragma once
// Step kinds of the in-battle tutorial: the type column of battle_guide_info.txt
// (there is no 11).

class BattleGuideType {
 public:
  // Deleted so that the class serves only as a scope; read the values as BattleGuideType::NAME.
  BattleGuideType() = delete;

  static constexpr int BATTLE_GUIDE_TYPE_SHOW_MOSTER_START_POINT = 1;
  static constexpr int BATTLE_GUIDE_TYPE_SHOW_MOSTER_END_POINT = 2;
  static constexpr int BATTLE_GUIDE_TYPE_CLICK_TO_ADD_TOWER = 3;
  static constexpr int BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE = 4;
  static constexpr int BATTLE_GUIDE_TYPE_START_IMMEDIATE = 5;
  static constexpr int BATTLE_GUIDE_TYPE_SHOW_MONSTER_INFO = 6;
  static constexpr int BATTLE_GUIDE_TYPE_SHOW_BATTLE_POWER = 7;
  static constexpr int BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP = 8;
  static constexpr int BATTLE_GUIDE_TYPE_TOWER_LEVEL_UP = 9;
  static constexpr int BATTLE_GUIDE_TYPE_NEXT_BATCH = 10;
  // 12 follows 10 directly: the 21 constants span 1 to 22, so a loop or index must not assume a
  // run.
  static constexpr int BATTLE_GUIDE_TYPE_PRINCESS_INITIATIVE_SKILL = 12;
  static constexpr int BATTLE_GUIDE_TYPE_CLICK_ADD_OBSTACLE = 13;
  static constexpr int BATTLE_GUIDE_TYPE_ADD_OBSTACLE_TO_STAGE = 14;
  static constexpr int BATTLE_GUIDE_TYPE_ALERT_MONSTER_ROAD_CHANGE = 15;
  static constexpr int BATTLE_GUIDE_TYPE_GUIDE_MONSTER_BATCH = 16;
  static constexpr int BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP = 17;
  static constexpr int BATTLE_GUIDE_TYPE_PLAY_MONSTER_MOVE_TO_END_ANIMATION = 18;
  static constexpr int BATTLE_GUIDE_TYPE_CLICK_TOWER_LVL_UP = 19;
  static constexpr int BATTLE_GUIDE_TYPE_AUTO_OBSTACLE = 20;
  static constexpr int BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR = 21;
  static constexpr int BATTLE_GUIDE_TYPE_PICTURE = 22;
};
