/*
 * String ids that let features name a pop-up screen without holding the screen itself. Each
 * constant is a view of a literal, so it can be copied freely and stays valid for the whole run.
 * The string is the identity, and the constant's name is only a handle for C++ code:
 * COMPONENT_ADVENTURE_MAIN_PANEL, for one, holds "componentNewWorldMap". ALL gathers the constants
 * in declaration order for code that needs to walk them. It is filled by hand, so a new id takes
 * three edits: the constant, its entry in ALL and the array size.
 */
#pragma once
// Ids of the pop-up screens in the screen registry. Features pass these
// constants, never literals; three ids are spelt "compnent" and must stay so.
#include <array>
#include <string_view>

// Holds only static data. The members are implicitly inline since C++17, so including the header
// in many source files gives one shared definition of each. ALL is built from the other members at
// compile time, which requires them to be declared above it.
class ComponentType {
 public:
  // Account, manor and main scene
  static constexpr std::string_view COMPONENT_PLAYER_DETAIL = "componentPlayerDetail";
  // Ids compare by content and case, as std::string_view does: "componentSetting" equals another
  // view with the same letters wherever that text is stored, but not "ComponentSetting".
  static constexpr std::string_view COMPONENT_SETTING = "componentSetting";
  static constexpr std::string_view COMPONENT_GM_COMMAND = "componentGmCommand";
  // The spelling "Persion" appears in the string as well as in the name. Changing it in the string
  // makes a different id, so whatever registers or opens the screen by that text would have to
  // change at the same moment.
  static constexpr std::string_view COMPONENT_PERSION_INFO = "componentPersionInfo";
  static constexpr std::string_view COMPONENT_NOTICE = "componentNotice";

  // UI framework
  static constexpr std::string_view COMPONENT_GOLD_WITH_TIP = "componentGoldWithTip";

  // Battle module and battle panels
  static constexpr std::string_view COMPONENT_DIALOG = "componentDialog";
  // The string has a capital C in "ShortCut". Turning the constant's name into camel case by rule
  // would give "componentShortcut", which does not compare equal, so ids cannot be generated from
  // the names.
  static constexpr std::string_view COMPONENT_SHORTCUT = "componentShortCut";
  static constexpr std::string_view COMPONENT_LOSE_REVIEW = "componentLoseReview";
  static constexpr std::string_view COMPONENT_BATTLE_REWARD = "componentBattleReward";
  // This id keeps the word "Panel" from its constant's name. Others drop it, as
  // COMPONENT_POPULAR_STAR_PANEL does with "componentPopularStar", so look at the string before
  // typing an id in data or logs.
  static constexpr std::string_view COMPONENT_AUTO_FIGHT_CARTOON_PANEL = "componentAutoFightCartoonPanel";
  static constexpr std::string_view COMPONENT_WAIT_BATTLE_OVER = "componentWaitBattleOver";
  static constexpr std::string_view COMPONENT_BATTLE_WARRIOR_INSTRUCT = "componentBattleWarriorInstruct";
  // The two quick-battle ids differ only in their last word, "Battle" or "Reward". Both are plain
  // string views, so passing one for the other compiles and shows up only at run time.
  static constexpr std::string_view COMPONENT_QUICK_BATTLE = "componentQuickBattle";
  static constexpr std::string_view COMPONENT_QUICK_REWARD = "componentQuickReward";
  static constexpr std::string_view COMPONENT_BATTLE_GUIDE_PIC = "componentBattleGuidePic";
  static constexpr std::string_view COMPONENT_BATTLE_OPERATION = "componentBattleOperation";

  // Warriors and princesses
  static constexpr std::string_view COMPONENT_WARRIOR = "componentWarrior";
  // No other id starts with this string, although COMPONENT_PRINCESS_LIST looks as if it should:
  // that one begins with "compnent" and so parts from this id at the fifth letter.
  static constexpr std::string_view COMPONENT_PRINCESS = "componentPrincess";
  // Same two words as the next id, in the other order. "componentHandbookWarrior" and
  // "componentWarriorHandbook" are separate entries in ALL, and swapping them compiles without a
  // warning, so check which one a caller means.
  static constexpr std::string_view COMPONENT_HANDBOOK_WARRIOR = "componentHandbookWarrior";
  static constexpr std::string_view COMPONENT_WARRIOR_HANDBOOK = "componentWarriorHandbook";
  // Carries no hint of its subject in the string; only the group it is declared in ties it to
  // warriors and princesses. Keep that in mind when the id turns up alone in a log.
  static constexpr std::string_view COMPONENT_UPGRADE = "componentUpgrade";
  static constexpr std::string_view COMPONENT_TALENT_LIST = "componentTalentList";
  // "componentWarrior" is the beginning of this id and of the handbook, new, reward and summon ids
  // that also start with that word. Compare whole strings: a starts-with test for the plain
  // warrior screen would accept all five.
  static constexpr std::string_view COMPONENT_WARRIOR_RENAME = "componentWarriorRename";
  static constexpr std::string_view COMPONENT_WARRIOR_NEW = "componentWarriorNew";
  // One of the ids with the shorter prefix. A test that every id starts with "component" fails
  // here, because the fifth letter is n where the others have o.
  static constexpr std::string_view COMPONENT_PRINCESS_LIST = "compnentPrincessList";
  // Cutting a fixed nine letters to drop the prefix goes wrong here: "compnent" has only eight, so
  // substr(9) on this id yields "endGift" instead of "SendGift".
  static constexpr std::string_view COMPONENT_SEND_GIFT = "compnentSendGift";
  // Not the same as COMPONENT_WARRIOR_SUMMON at the end of the list, which holds
  // "componentWarriorSummon" and sits in the group under which no screen opens. This is the one
  // that belongs to a live group.
  static constexpr std::string_view COMPONENT_SUMMON_WARRIOR = "componentSummonWarrior";
  static constexpr std::string_view COMPONENT_WARRIOR_REWARD = "componentWarriorReward";

  // Items and enhancement
  static constexpr std::string_view COMPONENT_WAREHOUSE = "componentWarehouse";
  // "componentLoot" is also how the cleanup and deco ids begin, so it has to be matched as a whole
  // string and not as a prefix.
  static constexpr std::string_view COMPONENT_LOOT = "componentLoot";
  static constexpr std::string_view COMPONENT_INN = "componentInn";
  static constexpr std::string_view COMPONENT_USE_ITEM = "componentUseItem";
  static constexpr std::string_view COMPONENT_SELL_ITEM = "componentSellItem";
  static constexpr std::string_view COMPONENT_GIFT_CONVERSION = "componentGiftConversion";
  static constexpr std::string_view COMPONENT_LOOT_CLEANUP = "componentLootCleanup";
  static constexpr std::string_view COMPONENT_LOOT_DECO = "componentLootDeco";
  // Differs from COMPONENT_MERGE_GIFT in two places, the prefix and the final "Card". Neither
  // string is the start of the other, and replacing one by the other moves from a live group to
  // one without screens.
  static constexpr std::string_view COMPONENT_MERGE_GIFT_CARD = "compnentMergeGiftCard";
  // The constant's name ends in VEIW while the string says "View". C++ callers need the first
  // spelling and anything that works with the text needs the second; a search for only one of them
  // misses the other side.
  static constexpr std::string_view COMPONENT_ITEM_VEIW = "componentItemView";
  static constexpr std::string_view COMPONENT_BUY_ITEM_NUM = "componentBuyItemNum";
  static constexpr std::string_view COMPONENT_RESOLVE_WARRIOR_CARD = "componentResolveWarriorCard";
  // Last of the items group, at index 41 of ALL: the groups before it supply 5, 1, 11 and 12
  // entries, and this one 13, which makes 42.
  static constexpr std::string_view COMPONENT_MERGE_SOUL = "componentMergeSoul";

  // Adventure, bosses and arena
  static constexpr std::string_view COMPONENT_ADVENTURE_MAIN_PANEL = "componentNewWorldMap";
  static constexpr std::string_view COMPONENT_CHAPTER_AWARD = "componentChapterAward";
  static constexpr std::string_view COMPONENT_TOLLGATE_INFO = "componentTollgateInfo";
  static constexpr std::string_view COMPONENT_INDENTURE = "componentIndenture";
  static constexpr std::string_view COMPONENT_TRUTH_TREE = "componentTruthTree";
  // The string writes "LvlUp" with two capitals though the name has LVLUP as one word. It also
  // extends "componentTruthTree", so the tree and its level-up screen are told apart only by
  // comparing the full text.
  static constexpr std::string_view COMPONENT_TRUTH_TREE_LVLUP = "componentTruthTreeLvlUp";
  static constexpr std::string_view COMPONENT_TRIAL_CLASS = "componentTrialClass";
  static constexpr std::string_view COMPONENT_TRIAL_RESULT = "componentTrialResult";
  // The name has the plural TRIALS, the string the singular "Trial", in line with the class and
  // result ids above it.
  static constexpr std::string_view COMPONENT_TRIALS_GIFT = "componentTrialGift";
  // "componentDaily" begins this id and the two after it, but also the daily task and daily
  // activity ids further down. It therefore does not mark out the boss screens as a group.
  static constexpr std::string_view COMPONENT_DAILY_BEAT_BOSS = "componentDailyBeatBoss";
  static constexpr std::string_view COMPONENT_DAILY_HURT_LIST = "componentDailyHurtList";
  static constexpr std::string_view COMPONENT_DAILY_BOSS_RESULT = "componentDailyBossResult";
  static constexpr std::string_view COMPONENT_ARENA = "componentArena";
  // The two letters stay in capitals inside the string, unlike "Vip" in COMPONENT_VIP_SYSTEM.
  // "componentPk" would be an unknown id. The reward id below starts with this whole string, so
  // here too only a full comparison separates them.
  static constexpr std::string_view COMPONENT_PK = "componentPK";
  static constexpr std::string_view COMPONENT_PK_REWARD = "componentPKReward";
  static constexpr std::string_view COMPONENT_ELITE = "componentElite";
  static constexpr std::string_view COMPONENT_RANKING_LIST = "componentRankingList";

  // Social and teams
  static constexpr std::string_view COMPONENT_CHAT = "componentChat";
  static constexpr std::string_view COMPONENT_FRIEND_LIST = "componentFriendList";
  // The name ends in FRIEDNS and the string in "Friends". The string is plural here but singular
  // in "componentSelectFriend" just below, which is easy to mix up when an id is typed by hand.
  static constexpr std::string_view COMPONENT_ADD_FRIEDNS = "componentAddFriends";
  static constexpr std::string_view COMPONENT_SELECT_FRIEND = "componentSelectFriend";
  static constexpr std::string_view COMPONENT_EMAIL = "componentEmail";
  static constexpr std::string_view COMPONENT_CHANNEL_LIST = "componentChannelList";
  // This is the beginning of the id declared just before it. Walking ALL with a starts-with test
  // for "componentChannel" would stop at "componentChannelList" first, since the list comes
  // earlier in the array.
  static constexpr std::string_view COMPONENT_CHANNEL = "componentChannel";
  static constexpr std::string_view COMPONENT_CREATE_ROOM = "componentCreateRoom";
  static constexpr std::string_view COMPONENT_ROOM_PASSWORD = "componentRoomPassword";
  static constexpr std::string_view COMPONENT_SEARCH_ROOM = "componentSearchRoom";
  // Callers write PANDEL, the registry text says "Panel". Renaming the constant would touch only
  // C++ code and its entry in ALL; the string would stay as it is.
  static constexpr std::string_view COMPONENT_CONFIRM_PANDEL = "componentConfirmPanel";
  static constexpr std::string_view COMPONENT_TEAM_ADVENTURE = "componentTeamAdventure";
  static constexpr std::string_view COMPONENT_TREASURE = "componentTreasure";
  // "Sociaty" is spelt this way in the names and strings of all five ids in this run, and the gold
  // consumption kinds use the same spelling. Search for that form, because the usual one finds
  // nothing here.
  static constexpr std::string_view COMPONENT_SOCIATY_LIST = "componentSociatyList";
  static constexpr std::string_view COMPONENT_CREATE_SOCIATY = "componentCreateSociaty";
  static constexpr std::string_view COMPONENT_SOCIATY_PANEL = "componentSociatyPanel";
  static constexpr std::string_view COMPONENT_SOCIATY_JOB_CONFER = "componentSociatyJobConfer";
  static constexpr std::string_view COMPONENT_SOCIATY_POSITION = "componentSociatyPosition";

  // Rewards, tasks, shop and VIP
  static constexpr std::string_view COMPONENT_RECHARGE = "componentRecharge";
  // FIRSST in the name, "First" in the string; the text is what identifies the screen.
  static constexpr std::string_view COMPONENT_FIRSST_RECHARGE_GIFT = "componentFirstRechargeGift";
  static constexpr std::string_view COMPONENT_VIP_SYSTEM = "componentVipSystem";
  static constexpr std::string_view COMPONENT_OLYMPIC_SHOP = "componentOlympicShop";
  static constexpr std::string_view COMPONENT_IMPOSE = "componentImpose";
  static constexpr std::string_view COMPONENT_POOL_VOW = "componentPoolVow";
  static constexpr std::string_view COMPONENT_BLESS_WAREHOUSE = "componentBlessWarehouse";
  static constexpr std::string_view COMPONENT_RANDOM_GRIDDLE_ACTION = "componentRandomGriddleAction";
  static constexpr std::string_view COMPONENT_TASK = "componentTask";
  // The line and daily task ids put their extra word before "Task", so "componentTask" is not a
  // prefix of them. A filter for all task screens has to list the ids one by one.
  static constexpr std::string_view COMPONENT_LINE_TASK_INFO = "componentLineTaskInfo";
  static constexpr std::string_view COMPONENT_DAILY_TASK_INFO = "componentDailyTaskInfo";
  // Close to COMPONENT_DAILY_ACT_AWARD, whose string has "Act" in place of "Task". That one is in
  // the group without screens.
  static constexpr std::string_view COMPONENT_DAILY_TASK_AWARD = "componentDailyTaskAward";
  static constexpr std::string_view COMPONENT_ACHIEVEMENT_SYSTEM = "componentAchievementSystem";
  static constexpr std::string_view COMPONENT_AWARD_NOT_APPLY = "componentAwardNotApply";
  static constexpr std::string_view COMPONENT_REWARD_LIST = "componentRewardList";
  static constexpr std::string_view COMPONENT_LOGIN_AWARD = "componentLoginAward";
  // Exists beside COMPONENT_LOGIN_AWARD and does not replace its value: both strings are in ALL,
  // and "LoginAward" occurs in each, so a substring search finds two ids.
  static constexpr std::string_view COMPONENT_NEW_LOGIN_AWARD = "componentNewLoginAward";
  static constexpr std::string_view COMPONENT_ONLINE_AWARD = "componentOnlineAward";
  static constexpr std::string_view COMPONENT_GROW_AWARD = "componentGrowAward";
  // Declared before the shorter "componentActivity", which is its beginning. ALL keeps that order,
  // so a prefix search would return this id where the plain activity screen was wanted.
  static constexpr std::string_view COMPONENT_ACTIVITY_INFO = "componentActivityInfo";
  // Last of the live groups, at index 97 of ALL. The 31 entries from index 98 on belong to the
  // group below, so finding an id in ALL does not show that a screen opens under it.
  static constexpr std::string_view COMPONENT_ACTIVITY = "componentActivity";

  // Kept in the vocabulary; no screen opens under these.
  static constexpr std::string_view COMPONENT_FEST_AWARD = "componentFestAward";
  // The string has "Discription" where the name has DESCRIPTION. Copy the text from here if the id
  // is needed outside C++.
  static constexpr std::string_view COMPONENT_MONSTER_DESCRIPTION = "componentMonsterDiscription";
  static constexpr std::string_view COMPONENT_USER_LOGGER = "componentUserLogger";
  static constexpr std::string_view COMPONENT_SHARE_SCORE_AWARD = "componentShareScoreAward";
  static constexpr std::string_view COMPONENT_EFFECT = "componentEffect";
  static constexpr std::string_view COMPONENT_PREFERENCE_OBTAIN = "componentPreferenceObtain";
  static constexpr std::string_view COMPONENT_MONSTER_SIEGE_START = "componentMonsterSiegeStart";
  static constexpr std::string_view COMPONENT_FIGHT_LOADING = "componentFightLoading";
  static constexpr std::string_view COMPONENT_FRD_ROOM = "componentFrdRoom";
  static constexpr std::string_view COMPONENT_GAME_ACTIVITY = "componentGameActivity";
  // Shortens "Activity" to "Act", while the id above it writes the word out, so the reward string
  // does not begin with "componentGameActivity". The daily activity pair at the end of the group
  // follows the same pattern.
  static constexpr std::string_view COMPONENT_GAME_ACT_REWARD = "componentGameActReward";
  static constexpr std::string_view COMPONENT_INVITE_FRD_AWARD = "componentInviteFrdAward";
  static constexpr std::string_view COMPONENT_MERGE_GIFT = "componentMergeGift";
  static constexpr std::string_view COMPONENT_MALOWAY_GIFT = "componentMalowayGift";
  // Both MAIN and PANEL from the name are absent in the string, which is just
  // "componentPresentSystem".
  static constexpr std::string_view COMPONENT_PRESENT_SYSTEM_MAIN_PANEL = "componentPresentSystem";
  static constexpr std::string_view COMPONENT_POPULAR_STAR_PANEL = "componentPopularStar";
  // Here "Panel" is part of the string again, as in the announcement and replay share ids that
  // follow.
  static constexpr std::string_view COMPONENT_REWARD_EXCHANGE_PANEL = "componentRewardExchangePanel";
  static constexpr std::string_view COMPONENT_SYSTEM_ANNOUNCE_PANEL = "componentSystemAnnouncePanel";
  static constexpr std::string_view COMPONENT_BATTLE_REPLAY_SHARE_PANEL = "componentBattleReplaySharePanel";
  static constexpr std::string_view COMPONENT_STORY_AWARDS = "componentStoryAwards";
  static constexpr std::string_view COMPONENT_GUIDE_ARROW = "componentGuideArrow";
  // The string capitalises three parts, "FangChenMi", where the name has one unbroken word.
  static constexpr std::string_view COMPONENT_FANGCHENMI_SYSTEM = "componentFangChenMiSystem";
  static constexpr std::string_view COMPONENT_BATTLE_REPLAY_END = "componentBattleReplayEnd";
  // Shares "Exchange" with COMPONENT_REWARD_EXCHANGE_PANEL but neither its first word nor its
  // "Panel" ending; the two are unrelated as strings.
  static constexpr std::string_view COMPONENT_SCORE_EXCHANGE = "componentScoreExchange";
  static constexpr std::string_view COMPONENT_GIFT_PACK = "componentGiftPack";
  static constexpr std::string_view COMPONENT_DEVILDOM_BATCH = "componentDevildomBatch";
  static constexpr std::string_view COMPONENT_MALOWAY_VIP = "componentMalowayVip";
  static constexpr std::string_view COMPONENT_OLYMPIC_GOLD_MEDAL = "componentOlympicGoldMedal";
  static constexpr std::string_view COMPONENT_DAILY_ACTIVITY = "componentDailyActivity";
  static constexpr std::string_view COMPONENT_DAILY_ACT_AWARD = "componentDailyActAward";
  // Last id before ALL, which repeats the constants above in the same order: 98 from the live
  // groups and 31 from this one make its 129. If the size is raised without adding an entry, the
  // array still compiles and ends in an empty view; an entry too many is a compile error.
  static constexpr std::string_view COMPONENT_WARRIOR_SUMMON = "componentWarriorSummon";

  // Every id once.
  static constexpr std::array<std::string_view, 129> ALL = {COMPONENT_PLAYER_DETAIL,
                                                            COMPONENT_SETTING,
                                                            COMPONENT_GM_COMMAND,
                                                            COMPONENT_PERSION_INFO,
                                                            COMPONENT_NOTICE,
                                                            COMPONENT_GOLD_WITH_TIP,
                                                            COMPONENT_DIALOG,
                                                            COMPONENT_SHORTCUT,
                                                            COMPONENT_LOSE_REVIEW,
                                                            COMPONENT_BATTLE_REWARD,
                                                            COMPONENT_AUTO_FIGHT_CARTOON_PANEL,
                                                            COMPONENT_WAIT_BATTLE_OVER,
                                                            COMPONENT_BATTLE_WARRIOR_INSTRUCT,
                                                            COMPONENT_QUICK_BATTLE,
                                                            COMPONENT_QUICK_REWARD,
                                                            COMPONENT_BATTLE_GUIDE_PIC,
                                                            COMPONENT_BATTLE_OPERATION,
                                                            COMPONENT_WARRIOR,
                                                            COMPONENT_PRINCESS,
                                                            COMPONENT_HANDBOOK_WARRIOR,
                                                            COMPONENT_WARRIOR_HANDBOOK,
                                                            COMPONENT_UPGRADE,
                                                            COMPONENT_TALENT_LIST,
                                                            COMPONENT_WARRIOR_RENAME,
                                                            COMPONENT_WARRIOR_NEW,
                                                            COMPONENT_PRINCESS_LIST,
                                                            COMPONENT_SEND_GIFT,
                                                            COMPONENT_SUMMON_WARRIOR,
                                                            COMPONENT_WARRIOR_REWARD,
                                                            COMPONENT_WAREHOUSE,
                                                            COMPONENT_LOOT,
                                                            COMPONENT_INN,
                                                            COMPONENT_USE_ITEM,
                                                            COMPONENT_SELL_ITEM,
                                                            COMPONENT_GIFT_CONVERSION,
                                                            COMPONENT_LOOT_CLEANUP,
                                                            COMPONENT_LOOT_DECO,
                                                            COMPONENT_MERGE_GIFT_CARD,
                                                            COMPONENT_ITEM_VEIW,
                                                            COMPONENT_BUY_ITEM_NUM,
                                                            COMPONENT_RESOLVE_WARRIOR_CARD,
                                                            COMPONENT_MERGE_SOUL,
                                                            COMPONENT_ADVENTURE_MAIN_PANEL,
                                                            COMPONENT_CHAPTER_AWARD,
                                                            COMPONENT_TOLLGATE_INFO,
                                                            COMPONENT_INDENTURE,
                                                            COMPONENT_TRUTH_TREE,
                                                            COMPONENT_TRUTH_TREE_LVLUP,
                                                            COMPONENT_TRIAL_CLASS,
                                                            COMPONENT_TRIAL_RESULT,
                                                            COMPONENT_TRIALS_GIFT,
                                                            COMPONENT_DAILY_BEAT_BOSS,
                                                            COMPONENT_DAILY_HURT_LIST,
                                                            COMPONENT_DAILY_BOSS_RESULT,
                                                            COMPONENT_ARENA,
                                                            COMPONENT_PK,
                                                            COMPONENT_PK_REWARD,
                                                            COMPONENT_ELITE,
                                                            COMPONENT_RANKING_LIST,
                                                            COMPONENT_CHAT,
                                                            COMPONENT_FRIEND_LIST,
                                                            COMPONENT_ADD_FRIEDNS,
                                                            COMPONENT_SELECT_FRIEND,
                                                            COMPONENT_EMAIL,
                                                            COMPONENT_CHANNEL_LIST,
                                                            COMPONENT_CHANNEL,
                                                            COMPONENT_CREATE_ROOM,
                                                            COMPONENT_ROOM_PASSWORD,
                                                            COMPONENT_SEARCH_ROOM,
                                                            COMPONENT_CONFIRM_PANDEL,
                                                            COMPONENT_TEAM_ADVENTURE,
                                                            COMPONENT_TREASURE,
                                                            COMPONENT_SOCIATY_LIST,
                                                            COMPONENT_CREATE_SOCIATY,
                                                            COMPONENT_SOCIATY_PANEL,
                                                            COMPONENT_SOCIATY_JOB_CONFER,
                                                            COMPONENT_SOCIATY_POSITION,
                                                            COMPONENT_RECHARGE,
                                                            COMPONENT_FIRSST_RECHARGE_GIFT,
                                                            COMPONENT_VIP_SYSTEM,
                                                            COMPONENT_OLYMPIC_SHOP,
                                                            COMPONENT_IMPOSE,
                                                            COMPONENT_POOL_VOW,
                                                            COMPONENT_BLESS_WAREHOUSE,
                                                            COMPONENT_RANDOM_GRIDDLE_ACTION,
                                                            COMPONENT_TASK,
                                                            COMPONENT_LINE_TASK_INFO,
                                                            COMPONENT_DAILY_TASK_INFO,
                                                            COMPONENT_DAILY_TASK_AWARD,
                                                            COMPONENT_ACHIEVEMENT_SYSTEM,
                                                            COMPONENT_AWARD_NOT_APPLY,
                                                            COMPONENT_REWARD_LIST,
                                                            COMPONENT_LOGIN_AWARD,
                                                            COMPONENT_NEW_LOGIN_AWARD,
                                                            COMPONENT_ONLINE_AWARD,
                                                            COMPONENT_GROW_AWARD,
                                                            COMPONENT_ACTIVITY_INFO,
                                                            COMPONENT_ACTIVITY,
                                                            COMPONENT_FEST_AWARD,
                                                            COMPONENT_MONSTER_DESCRIPTION,
                                                            COMPONENT_USER_LOGGER,
                                                            COMPONENT_SHARE_SCORE_AWARD,
                                                            COMPONENT_EFFECT,
                                                            COMPONENT_PREFERENCE_OBTAIN,
                                                            COMPONENT_MONSTER_SIEGE_START,
                                                            COMPONENT_FIGHT_LOADING,
                                                            COMPONENT_FRD_ROOM,
                                                            COMPONENT_GAME_ACTIVITY,
                                                            COMPONENT_GAME_ACT_REWARD,
                                                            COMPONENT_INVITE_FRD_AWARD,
                                                            COMPONENT_MERGE_GIFT,
                                                            COMPONENT_MALOWAY_GIFT,
                                                            COMPONENT_PRESENT_SYSTEM_MAIN_PANEL,
                                                            COMPONENT_POPULAR_STAR_PANEL,
                                                            COMPONENT_REWARD_EXCHANGE_PANEL,
                                                            COMPONENT_SYSTEM_ANNOUNCE_PANEL,
                                                            COMPONENT_BATTLE_REPLAY_SHARE_PANEL,
                                                            COMPONENT_STORY_AWARDS,
                                                            COMPONENT_GUIDE_ARROW,
                                                            COMPONENT_FANGCHENMI_SYSTEM,
                                                            COMPONENT_BATTLE_REPLAY_END,
                                                            COMPONENT_SCORE_EXCHANGE,
                                                            COMPONENT_GIFT_PACK,
                                                            COMPONENT_DEVILDOM_BATCH,
                                                            COMPONENT_MALOWAY_VIP,
                                                            COMPONENT_OLYMPIC_GOLD_MEDAL,
                                                            COMPONENT_DAILY_ACTIVITY,
                                                            COMPONENT_DAILY_ACT_AWARD,
                                                            COMPONENT_WARRIOR_SUMMON};
};
