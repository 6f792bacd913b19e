/*
 * Answers three questions about ways of spending gold: which kinds exist, which message key a kind
 * has, and which kinds are on the prompt list. One table, kKinds, pairs each kind's text with its
 * optional key; the list of texts is derived from it at compile time, while the prompt list is
 * written out separately. Everything returned refers to constant data that needs no start-up code,
 * so the functions can be called at any time, even while other static objects are being
 * initialised.
 */
#include "enum/GoldConsumptionType.h"

#include <utility>

namespace {

// One row of the table: the text that identifies a kind and, where there is one, the key of its
// message.
struct Kind {
  std::string_view text;
  // Empty means that the kind is known but has no message key, as with ORCHARD_GAIN_COOLTIME.
  std::optional<std::string_view> messageKey;
};

// The 45 rows have to agree with KIND_COUNT: one row too many does not compile, while one too few
// leaves a trailing row with empty text and no key. The row order is also the order that kinds()
// reports.
constexpr std::array<Kind, GoldConsumptionType::KIND_COUNT> kKinds = {{
    {GoldConsumptionType::ORCHARD_GAIN_COOLTIME, std::nullopt},
    {GoldConsumptionType::IMPOSE_COOLTIME, "collectionTimeReset"},
    {GoldConsumptionType::ENFORCE_IMPOSE, "enforceImposeInfo"},
    {GoldConsumptionType::FIGHT_COOLTIME, "fightCoolTimeInfo"},
    {GoldConsumptionType::ENERGY_COST, "energyCostInfo"},
    {GoldConsumptionType::ACCE_COOLTIME, "acceCoolTimeInfo"},
    {GoldConsumptionType::MERGE_LOOT, "mergeLootInfo"},
    {GoldConsumptionType::PRINCESS_DOWN_LVL, "princessDownLvl"},
    {GoldConsumptionType::REFRESH_RANDOM_TOLLGATE, "refreshTollgate"},
    {GoldConsumptionType::REFRESH_FEST_TOLLGATE, "refreshFestTollgate"},
    {GoldConsumptionType::OPEN_RACK, "openRackInfo"},
    {GoldConsumptionType::TREASURE_GET, "treasureGetInfo"},
    {GoldConsumptionType::BUY_TEAM_NUM, "buyTeamCount"},
    {GoldConsumptionType::BUY_VOW_GOLD, "maiXuYuanbi"},
    {GoldConsumptionType::BUY_BLESS_MAGIC, "MaiXuYuanShu"},
    {GoldConsumptionType::ADD_EXP_POOL_LMT, "addBallExp"},
    {GoldConsumptionType::MAKEUP_EXP_FULL, "yiJianBuMan"},
    {GoldConsumptionType::BUY_TRIAL_COUNT, "maiTongXingZheng"},
    {GoldConsumptionType::OPEN_TALENT_RACK, "openTalentRack"},
    {GoldConsumptionType::REFRESH_TALENT_SKILL, "refreshTalentSkill"},
    {GoldConsumptionType::BUG_CLOTHES, "bugclothes"},
    {GoldConsumptionType::AD_LOOT_CLEANUP, "adLootCleanup"},
    {GoldConsumptionType::SEND_WORLD_MSG, "sendWorldMsg"},
    {GoldConsumptionType::BUY_OLYMPIC_GOODS, "buyOlympicGoods"},
    {GoldConsumptionType::WORLD_SHARE_REPLAY, "worldShareReplayCost"},
    {GoldConsumptionType::SENT_FLOWER_PRESENT, "sentFlowerPresent"},
    {GoldConsumptionType::ENCOURAGE_WARRIOR, "encourageWarrior"},
    {GoldConsumptionType::FIGHT_BOSS_CLEAR_CD, "fightBossCDClear"},
    {GoldConsumptionType::GOLD_TRAIN_WARRIOR, "goldTrainWarrior"},
    {GoldConsumptionType::PRINCESS_SKILL_CD, "princessSkillCD"},
    {GoldConsumptionType::ADD_DEFIER_COUNT, "addDefierCount"},
    {GoldConsumptionType::ADD_RANDOM_COUNT, "addRandomCount"},
    {GoldConsumptionType::CLEAR_COOL_TIME, "clearCoolTime"},
    {GoldConsumptionType::BUY_WARRIOR_SOLT, "buyWarriorSolt"},
    {GoldConsumptionType::BUY_DOUBLE_ITEM, "doubleItem"},
    {GoldConsumptionType::REFRESH_POTENTIAL, "refreshPotential"},
    {GoldConsumptionType::ADD_TRAIN_SLOT_COUNT, "openQueue"},
    {GoldConsumptionType::WARRIOR_CULTIVATE, "cultivate"},
    {GoldConsumptionType::SUMMON_WARRIOR, "summonWarrior"},
    {GoldConsumptionType::WARRIOR_RENAME, "warriorRename"},
    {GoldConsumptionType::WARRIOR_GOLD_GIFT, "warriorGoldGift"},
    {GoldConsumptionType::CREATE_SOCIATY, "createSociaty"},
    {GoldConsumptionType::ATTORN_LEADER, "attornLeader"},
    {GoldConsumptionType::KICK_MEMBER, "kickMember"},
    {GoldConsumptionType::ACCEPT_SOCIATY, "acceptSociaty"},
}};

// Holds 40 of the 45 kinds. ORCHARD_GAIN_COOLTIME, OPEN_RACK, ENCOURAGE_WARRIOR,
// FIGHT_BOSS_CLEAR_CD and WARRIOR_CULTIVATE are left out, so having a message key does not imply
// being listed. The order differs from kKinds too, for instance ADD_RANDOM_COUNT comes after
// WARRIOR_RENAME here, so an index from one array is no use in the other.
constexpr std::array<std::string_view, GoldConsumptionType::PROMPT_LIST_COUNT> kPromptList = {
    GoldConsumptionType::IMPOSE_COOLTIME,       GoldConsumptionType::ENFORCE_IMPOSE,
    GoldConsumptionType::FIGHT_COOLTIME,        GoldConsumptionType::ENERGY_COST,
    GoldConsumptionType::ACCE_COOLTIME,         GoldConsumptionType::MERGE_LOOT,
    GoldConsumptionType::PRINCESS_DOWN_LVL,     GoldConsumptionType::REFRESH_RANDOM_TOLLGATE,
    GoldConsumptionType::REFRESH_FEST_TOLLGATE, GoldConsumptionType::TREASURE_GET,
    GoldConsumptionType::BUY_TEAM_NUM,          GoldConsumptionType::BUY_VOW_GOLD,
    GoldConsumptionType::BUY_BLESS_MAGIC,       GoldConsumptionType::ADD_EXP_POOL_LMT,
    GoldConsumptionType::MAKEUP_EXP_FULL,       GoldConsumptionType::BUY_TRIAL_COUNT,
    GoldConsumptionType::OPEN_TALENT_RACK,      GoldConsumptionType::REFRESH_TALENT_SKILL,
    GoldConsumptionType::BUG_CLOTHES,           GoldConsumptionType::AD_LOOT_CLEANUP,
    GoldConsumptionType::SEND_WORLD_MSG,        GoldConsumptionType::BUY_OLYMPIC_GOODS,
    GoldConsumptionType::WORLD_SHARE_REPLAY,    GoldConsumptionType::SENT_FLOWER_PRESENT,
    GoldConsumptionType::GOLD_TRAIN_WARRIOR,    GoldConsumptionType::PRINCESS_SKILL_CD,
    GoldConsumptionType::ADD_DEFIER_COUNT,      GoldConsumptionType::CLEAR_COOL_TIME,
    GoldConsumptionType::BUY_WARRIOR_SOLT,      GoldConsumptionType::BUY_DOUBLE_ITEM,
    GoldConsumptionType::REFRESH_POTENTIAL,     GoldConsumptionType::ADD_TRAIN_SLOT_COUNT,
    GoldConsumptionType::SUMMON_WARRIOR,        GoldConsumptionType::WARRIOR_RENAME,
    GoldConsumptionType::ADD_RANDOM_COUNT,      GoldConsumptionType::WARRIOR_GOLD_GIFT,
    GoldConsumptionType::CREATE_SOCIATY,        GoldConsumptionType::ATTORN_LEADER,
    GoldConsumptionType::KICK_MEMBER,           GoldConsumptionType::ACCEPT_SOCIATY};

// Copies the text column out of kKinds, so a kind added to the table appears in kinds() without a
// second list to maintain.
constexpr std::array<std::string_view, GoldConsumptionType::KIND_COUNT> kindTexts() {
  std::array<std::string_view, GoldConsumptionType::KIND_COUNT> texts{};
  for (std::size_t i = 0; i < kKinds.size(); ++i) texts[i] = kKinds[i].text;
  return texts;
}

// Evaluated by the compiler and stored once, which gives kinds() a lasting object to return by
// reference.
constexpr auto kKindTexts = kindTexts();

}  // namespace

const std::array<std::string_view, GoldConsumptionType::KIND_COUNT>& GoldConsumptionType::kinds() { return kKindTexts; }

// Scans the table from the top and compares whole texts, case included. The result is empty in two
// cases that a caller cannot tell apart: a kind listed without a key and a text that is not in the
// table.
std::optional<std::string_view> GoldConsumptionType::messageKey(std::string_view kind) {
  for (const auto& entry : kKinds) {
    // Returns the row's optional as it is, so a match on a row without a key ends the search with
    // an empty result.
    if (entry.text == kind) return entry.messageKey;
  }
  return std::nullopt;
}

// Gives out the fixed list by reference; callers can read it but not change it.
const std::array<std::string_view, GoldConsumptionType::PROMPT_LIST_COUNT>& GoldConsumptionType::promptList() {
  return kPromptList;
}
