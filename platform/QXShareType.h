/*
 * Gives each shareable event its own compile-time integer, running from 1 to 27 without gaps or
 * repeats.
 */
#pragma once
// Codes of the events a platform may share (first argument of putShare).
struct QXShareType {
  static constexpr int MANOR_LVL_UP = 1;
  static constexpr int ADD_LOOT = 2;
  static constexpr int ENFORCE_LOOT = 3;
  static constexpr int MERGE_LOOT = 4;
  static constexpr int MEET_WARRIOR = 5;
  static constexpr int WARRIOR_IMPRESSION_FULL = 6;
  static constexpr int WARRIOR_LVL_UP = 7;
  static constexpr int FIRST_SINGLE_FIGHT = 8;
  static constexpr int CHAPTER_PASS = 9;
  static constexpr int TEAM_FIGHT = 10;
  // For the star codes the value is the star count plus 6: 5 stars give 11 and 10 stars give 16.
  static constexpr int RANDOM_FIGHT_STAR_5 = 11;
  static constexpr int RANDOM_FIGHT_STAR_6 = 12;
  static constexpr int RANDOM_FIGHT_STAR_7 = 13;
  static constexpr int RANDOM_FIGHT_STAR_8 = 14;
  static constexpr int RANDOM_FIGHT_STAR_9 = 15;
  static constexpr int RANDOM_FIGHT_STAR_10 = 16;
  // Numbers rise as the seat gets smaller, from 17 for large to 19 for small.
  static constexpr int VIE_SEAT_LARGE = 17;
  static constexpr int VIE_SEAT_MIDDLE = 18;
  static constexpr int VIE_SEAT_SMALL = 19;
  static constexpr int PRINCESS_LVL_UP = 20;
  static constexpr int MEET_PRINCESS = 21;
  static constexpr int TAX = 22;
  static constexpr int CHECK_IN = 23;
  // Here the code is the number in the name plus 20.
  static constexpr int HARVEST_FRUIT_4 = 24;
  static constexpr int HARVEST_FRUIT_5 = 25;
  static constexpr int ONLINE_AWARD = 26;
  static constexpr int LAST_ONLINE_AWARD = 27;
};
