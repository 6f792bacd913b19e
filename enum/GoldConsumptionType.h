#pragma once
// Kinds of gold spending. A kind's text picks the message that words its
// confirmation prompt and is the per-user cache key under which the player's
// "do not ask again" is kept.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

class GoldConsumptionType {
 public:
  static constexpr std::string_view ORCHARD_GAIN_COOLTIME = "orchardGainCoolTime";
  static constexpr std::string_view IMPOSE_COOLTIME = "imposeCoolTime";
  static constexpr std::string_view ENFORCE_IMPOSE = "enforceImpose";
  static constexpr std::string_view FIGHT_COOLTIME = "fightCoolTime";
  static constexpr std::string_view ENERGY_COST = "energyCost";
  static constexpr std::string_view ACCE_COOLTIME = "acceCoolTime";
  static constexpr std::string_view MERGE_LOOT = "mergeLoot";
  static constexpr std::string_view PRINCESS_DOWN_LVL = "princessDownLvl";
  static constexpr std::string_view REFRESH_RANDOM_TOLLGATE = "refreshRandomTollgate";
  static constexpr std::string_view REFRESH_FEST_TOLLGATE = "refreshFestTollgate";
  static constexpr std::string_view OPEN_RACK = "openRack";
  static constexpr std::string_view TREASURE_GET = "treasureGet";
  static constexpr std::string_view BUY_TEAM_NUM = "buyTeamNum";
  static constexpr std::string_view BUY_VOW_GOLD = "buyVowGold";
  static constexpr std::string_view BUY_BLESS_MAGIC = "buyBlessMagic";
  static constexpr std::string_view ADD_EXP_POOL_LMT = "addExpPoolLmt";
  static constexpr std::string_view MAKEUP_EXP_FULL = "makeupExpFull";
  static constexpr std::string_view BUY_TRIAL_COUNT = "buyTrialCount";
  static constexpr std::string_view OPEN_TALENT_RACK = "openTalentRack";
  static constexpr std::string_view REFRESH_TALENT_SKILL = "refreshTalentSkill";
  static constexpr std::string_view BUG_CLOTHES = "bugClothes";
  static constexpr std::string_view AD_LOOT_CLEANUP = "adLootCleanup";
  static constexpr std::string_view SEND_WORLD_MSG = "sendWorldMsg";
  static constexpr std::string_view BUY_OLYMPIC_GOODS = "buyOlympicGoods";
  static constexpr std::string_view WORLD_SHARE_REPLAY = "worldShareReplay";
  static constexpr std::string_view SENT_FLOWER_PRESENT = "sentFlowerPresent";
  static constexpr std::string_view ENCOURAGE_WARRIOR = "encourageWarrior";
  static constexpr std::string_view FIGHT_BOSS_CLEAR_CD = "fightBossClearCD";
  static constexpr std::string_view GOLD_TRAIN_WARRIOR = "goldTrainWarrior";
  static constexpr std::string_view PRINCESS_SKILL_CD = "princessSkillCD";
  static constexpr std::string_view ADD_DEFIER_COUNT = "addDefierCount";
  static constexpr std::string_view ADD_RANDOM_COUNT = "addRandomCount";
  static constexpr std::string_view CLEAR_COOL_TIME = "clearCoolTime";
  static constexpr std::string_view BUY_WARRIOR_SOLT = "buyWarriorSolt";
  static constexpr std::string_view BUY_DOUBLE_ITEM = "buyDoubleItem";
  static constexpr std::string_view REFRESH_POTENTIAL = "refreshPotential";
  static constexpr std::string_view ADD_TRAIN_SLOT_COUNT = "addTrainSlotCount";
  static constexpr std::string_view WARRIOR_CULTIVATE = "warriorCultivate";
  static constexpr std::string_view SUMMON_WARRIOR = "summonWarrior";
  static constexpr std::string_view WARRIOR_RENAME = "warriorRename";
  static constexpr std::string_view WARRIOR_GOLD_GIFT = "warriorGoldGift";
  static constexpr std::string_view CREATE_SOCIATY = "createSociaty";
  static constexpr std::string_view ATTORN_LEADER = "attornLeader";
  static constexpr std::string_view KICK_MEMBER = "kickMember";
  static constexpr std::string_view ACCEPT_SOCIATY = "acceptSociaty";

  // Every kind once, in declaration order.
  static constexpr std::size_t KIND_COUNT = 45;
  static const std::array<std::string_view, KIND_COUNT>& kinds();

  // The local-message key of a kind's prompt; none for a kind without one
  // (or a text that is no kind).
  static std::optional<std::string_view> messageKey(std::string_view kind);

  // The kinds the gold-prompt settings screen offers, in its order.
  static constexpr std::size_t PROMPT_LIST_COUNT = 40;
  static const std::array<std::string_view, PROMPT_LIST_COUNT>& promptList();
};
