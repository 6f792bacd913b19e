/*
 * Gives gold-spending kinds their texts and ties each text to the message key of its confirmation
 * prompt. A caller passes a kind's text to messageKey(), which scans KINDS and hands back the key
 * or none. PROMPT_LIST is a separate, shorter selection in screen order, so a new kind needs a
 * constant and a KINDS row, and a PROMPT_LIST entry only if the settings screen should offer it.
 * Everything is constexpr over string literals, so there is no state to set up and the returned
 * views stay valid for the whole run.
 */
#pragma once
// Kinds of gold spending. A kind's text picks the message that words its
// confirmation prompt and is the per-user cache key under which the player's
// "do not ask again" is kept.
#include <array>
#include <optional>
#include <string_view>

// Kinds are plain string views rather than an enum, so the compiler accepts arbitrary text where a
// kind is expected; a misspelt one simply gets no message key.
class GoldConsumptionType {
 public:
  // The one kind whose KINDS row holds no message key. It is absent from PROMPT_LIST as well.
  static constexpr std::string_view ORCHARD_GAIN_COOLTIME = "orchardGainCoolTime";
  // The message key can differ entirely from the text: this kind's prompt is found under
  // "collectionTimeReset". Pass the text through messageKey() instead of using it as a message
  // key.
  static constexpr std::string_view IMPOSE_COOLTIME = "imposeCoolTime";
  static constexpr std::string_view ENFORCE_IMPOSE = "enforceImpose";
  static constexpr std::string_view FIGHT_COOLTIME = "fightCoolTime";
  static constexpr std::string_view ENERGY_COST = "energyCost";
  static constexpr std::string_view ACCE_COOLTIME = "acceCoolTime";
  static constexpr std::string_view MERGE_LOOT = "mergeLoot";
  // Here text and message key are the same string, yet they serve two purposes, so changing one
  // does not require changing the other.
  static constexpr std::string_view PRINCESS_DOWN_LVL = "princessDownLvl";
  static constexpr std::string_view REFRESH_RANDOM_TOLLGATE = "refreshRandomTollgate";
  static constexpr std::string_view REFRESH_FEST_TOLLGATE = "refreshFestTollgate";
  // Has a prompt message but is left out of PROMPT_LIST, as are ENCOURAGE_WARRIOR,
  // FIGHT_BOSS_CLEAR_CD and WARRIOR_CULTIVATE. With ORCHARD_GAIN_COOLTIME that makes the 5 kinds
  // between the 45 in KINDS and the 40 offered.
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
  // The text has a capital C and its message key "bugclothes" does not. Comparison is
  // case-sensitive, so keep both spellings as they are.
  static constexpr std::string_view BUG_CLOTHES = "bugClothes";
  static constexpr std::string_view AD_LOOT_CLEANUP = "adLootCleanup";
  static constexpr std::string_view SEND_WORLD_MSG = "sendWorldMsg";
  static constexpr std::string_view BUY_OLYMPIC_GOODS = "buyOlympicGoods";
  static constexpr std::string_view WORLD_SHARE_REPLAY = "worldShareReplay";
  static constexpr std::string_view SENT_FLOWER_PRESENT = "sentFlowerPresent";
  static constexpr std::string_view ENCOURAGE_WARRIOR = "encourageWarrior";
  // The message key swaps the last two words: "fightBossCDClear" against the text
  // "fightBossClearCD".
  static constexpr std::string_view FIGHT_BOSS_CLEAR_CD = "fightBossClearCD";
  static constexpr std::string_view GOLD_TRAIN_WARRIOR = "goldTrainWarrior";
  static constexpr std::string_view PRINCESS_SKILL_CD = "princessSkillCD";
  static constexpr std::string_view ADD_DEFIER_COUNT = "addDefierCount";
  // PROMPT_LIST places this kind after WARRIOR_RENAME, away from ADD_DEFIER_COUNT; that list
  // follows the screen, not the declarations.
  static constexpr std::string_view ADD_RANDOM_COUNT = "addRandomCount";
  static constexpr std::string_view CLEAR_COOL_TIME = "clearCoolTime";
  // The spelling is part of the value. As the text is also a cache key, a corrected spelling would
  // no longer match a choice stored under this one.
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

  // One row of KINDS. It stays an aggregate so that the table can be written as brace pairs and
  // built at compile time.
  struct Kind {
    // Must be unique among the rows, because the lookup stops at the first match.
    std::string_view text;
    std::optional<std::string_view> messageKey;  // none: the kind has no prompt text
  };

  // Every kind once, in declaration order, with the local-message key of its prompt.
  static constexpr std::array<Kind, 45> KINDS = {{
      {ORCHARD_GAIN_COOLTIME, std::nullopt},
      {IMPOSE_COOLTIME, "collectionTimeReset"},
      {ENFORCE_IMPOSE, "enforceImposeInfo"},
      {FIGHT_COOLTIME, "fightCoolTimeInfo"},
      {ENERGY_COST, "energyCostInfo"},
      {ACCE_COOLTIME, "acceCoolTimeInfo"},
      {MERGE_LOOT, "mergeLootInfo"},
      {PRINCESS_DOWN_LVL, "princessDownLvl"},
      {REFRESH_RANDOM_TOLLGATE, "refreshTollgate"},
      {REFRESH_FEST_TOLLGATE, "refreshFestTollgate"},
      {OPEN_RACK, "openRackInfo"},
      {TREASURE_GET, "treasureGetInfo"},
      {BUY_TEAM_NUM, "buyTeamCount"},
      {BUY_VOW_GOLD, "maiXuYuanbi"},
      {BUY_BLESS_MAGIC, "MaiXuYuanShu"},
      {ADD_EXP_POOL_LMT, "addBallExp"},
      {MAKEUP_EXP_FULL, "yiJianBuMan"},
      {BUY_TRIAL_COUNT, "maiTongXingZheng"},
      {OPEN_TALENT_RACK, "openTalentRack"},
      {REFRESH_TALENT_SKILL, "refreshTalentSkill"},
      {BUG_CLOTHES, "bugclothes"},
      {AD_LOOT_CLEANUP, "adLootCleanup"},
      {SEND_WORLD_MSG, "sendWorldMsg"},
      {BUY_OLYMPIC_GOODS, "buyOlympicGoods"},
      {WORLD_SHARE_REPLAY, "worldShareReplayCost"},
      {SENT_FLOWER_PRESENT, "sentFlowerPresent"},
      {ENCOURAGE_WARRIOR, "encourageWarrior"},
      {FIGHT_BOSS_CLEAR_CD, "fightBossCDClear"},
      {GOLD_TRAIN_WARRIOR, "goldTrainWarrior"},
      {PRINCESS_SKILL_CD, "princessSkillCD"},
      {ADD_DEFIER_COUNT, "addDefierCount"},
      {ADD_RANDOM_COUNT, "addRandomCount"},
      {CLEAR_COOL_TIME, "clearCoolTime"},
      {BUY_WARRIOR_SOLT, "buyWarriorSolt"},
      {BUY_DOUBLE_ITEM, "doubleItem"},
      {REFRESH_POTENTIAL, "refreshPotential"},
      {ADD_TRAIN_SLOT_COUNT, "openQueue"},
      {WARRIOR_CULTIVATE, "cultivate"},
      {SUMMON_WARRIOR, "summonWarrior"},
      {WARRIOR_RENAME, "warriorRename"},
      {WARRIOR_GOLD_GIFT, "warriorGoldGift"},
      {CREATE_SOCIATY, "createSociaty"},
      {ATTORN_LEADER, "attornLeader"},
      {KICK_MEMBER, "kickMember"},
      {ACCEPT_SOCIATY, "acceptSociaty"},
  }};

  // The local-message key of a kind's prompt; none for a kind without one
  // (or a text that is no kind).
  static constexpr std::optional<std::string_view> messageKey(std::string_view kind) {
    // A linear scan is enough for 45 rows. The array size is written out by hand: an extra row
    // without raising it fails to compile, while a size that is too large adds rows with empty
    // text.
    for (const auto& entry : KINDS) {
      // Compares characters, not addresses, so a text built at run time matches too. For example
      // "mergeLoot" yields "mergeLootInfo", while "orchardGainCoolTime" matches its row and still
      // yields none.
      if (entry.text == kind) return entry.messageKey;
    }
    // An unknown text ends up here with the same result as a kind without a prompt, so the caller
    // cannot tell the two apart.
    return std::nullopt;
  }

  // The kinds the gold-prompt settings screen offers, in its order.
  static constexpr std::array<std::string_view, 40> PROMPT_LIST = {
      IMPOSE_COOLTIME,   ENFORCE_IMPOSE,       FIGHT_COOLTIME,          ENERGY_COST,           ACCE_COOLTIME,
      MERGE_LOOT,        PRINCESS_DOWN_LVL,    REFRESH_RANDOM_TOLLGATE, REFRESH_FEST_TOLLGATE, TREASURE_GET,
      BUY_TEAM_NUM,      BUY_VOW_GOLD,         BUY_BLESS_MAGIC,         ADD_EXP_POOL_LMT,      MAKEUP_EXP_FULL,
      BUY_TRIAL_COUNT,   OPEN_TALENT_RACK,     REFRESH_TALENT_SKILL,    BUG_CLOTHES,           AD_LOOT_CLEANUP,
      SEND_WORLD_MSG,    BUY_OLYMPIC_GOODS,    WORLD_SHARE_REPLAY,      SENT_FLOWER_PRESENT,   GOLD_TRAIN_WARRIOR,
      PRINCESS_SKILL_CD, ADD_DEFIER_COUNT,     CLEAR_COOL_TIME,         BUY_WARRIOR_SOLT,      BUY_DOUBLE_ITEM,
      REFRESH_POTENTIAL, ADD_TRAIN_SLOT_COUNT, SUMMON_WARRIOR,          WARRIOR_RENAME,        ADD_RANDOM_COUNT,
      WARRIOR_GOLD_GIFT, CREATE_SOCIATY,       ATTORN_LEADER,           KICK_MEMBER,           ACCEPT_SOCIATY};
};
