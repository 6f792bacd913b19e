/*
 * Gives the rest of the program one set of compile-time constants: text keys for a message bus and
 * the local cache, small numbers that tell kinds apart, limits, resource names and a few tables.
 * Nothing here runs or holds state that changes; a value takes effect where other code compares
 * it, so both sides of a comparison have to use the same constant. The INT_MAX member needs the
 * macro of that name lifted while it is declared, since the preprocessor would otherwise replace
 * the declared name with a number; the macro is restored right after.
 */
#pragma once
// Constants shared by every subsystem. Many values differ from their names or
// are misspelt; the values are what the bus, the local cache and the features
// compare, so they stay exactly as they are.
#include <array>
#include <climits>
#include <string_view>

// Serves as a named scope, since no object is needed to read a static constant. Each one is
// constexpr and therefore implicitly inline, so the header can be included in many source files
// without a separate definition. The text constants are views of string literals, which live as
// long as the program, so they can be stored without copying. Building a longer std::string from
// one takes an explicit conversion.
class QXGlobaldef {
 public:
  // Bus keys, by the subsystem that executes them
  // Game core
  static constexpr std::string_view ON_MODULE_LOAD_COMPLETE = "onModuleLoadComplete";
  // Only the text ties the code that registers a handler to the code that executes the key. A key
  // typed by hand with one letter wrong still compiles and just fails to match, so both sides
  // should go through the constant.
  static constexpr std::string_view STOP_GAME_LOADING = "stopGameLoading";
  static constexpr std::string_view PLAYER_WAIT_VIEW_CLOSE = "playerWaitViewClose";
  // Trace this message as "reconnectServer", since the text shares no word with the name. A new
  // key given that same text would be the same key to the bus.
  static constexpr std::string_view SHOW_PRELOADING_MESSAGE = "reconnectServer";
  static constexpr std::string_view DISPOSE_LOADING_BAR = "disposeLoadingBar";

  // Static game data
  static constexpr std::string_view INIT_TOLLGATE_DIFFICULTY = "initTollgateDifficulty";

  // Network and protocol
  static constexpr std::string_view TEAM_UPDATE_MEMBER_LIST = "teamUpdateRemberData";
  // Easy to confuse with the later keys for rooms and members: "teamUpdateRemberData",
  // "updateTeamMemberList" and "updateMemberList" are three separate keys, and registering for one
  // does not cover the others.
  static constexpr std::string_view TEAM_UPDATE_ROOM_LIST = "teamUpdateRoomList";
  static constexpr std::string_view BUTTON_MOUSEENABLE_STATE = "buttonMouseEnableState";

  // Battle scene
  static constexpr std::string_view ON_BEGIN_FIGHT = "onStartFight";
  static constexpr std::string_view BATTLE_END = "battleEnd";

  // Battle module and battle panels
  static constexpr std::string_view RECV_FIGHT_INFO_COMPLETE = "recvFightInfoComplete";
  static constexpr std::string_view RECV_MATCH_SUCCEED_INFO_COMPLETE = "recvMatchSucceedInfoComplete";
  static constexpr std::string_view USER_LEAVE_BATTLE = "userLeaveBattle";
  static constexpr std::string_view POPUP_BATTLE_REWARD = "popupBattleReward";
  // Separate from "battleEnd" and "userLeaveBattle". Code that must react however a battle stops
  // cannot assume that one of these keys stands for the rest.
  static constexpr std::string_view EXIT_BATTLE = "exitBattle";
  static constexpr std::string_view AUTO_FIGHT_CARTOON_END = "autoFightCartoonEnd";
  static constexpr std::string_view TEAM_BATTLE_ONE_OVER = "teamBattleOneOver";
  static constexpr std::string_view BATTLE_WARRIOR_INSTRUCT_CLOSE = "battleWarriorInstructClose";

  // Launcher, updates and start-up
  static constexpr std::string_view CHANGE_SHARE_LOGGER_BOX = "changeShareLoggerBox";
  static constexpr std::string_view SHARE_DENIED = "shareDenied";

  // Account, manor and main scene
  static constexpr std::string_view DISPATCH_AWARD_NOT_APPLY = "dispatchAwardNotApply";
  static constexpr std::string_view LOGIN_SUCCEEDED = "loginSucceeded";
  static constexpr std::string_view SILVER_IMPOSE_COMPLETE = "silverImposeComplete";
  static constexpr std::string_view SILVER_IMPOSE_SEAT_CHANGE = "silverImposeSeatChange";
  static constexpr std::string_view COLLECTION_COOL_DOWN_COMPLETE = "collectionCoolDownComplete";
  // Changes to the player are split into one key per value, so a display that shows both gold and
  // silver has to register for both. The key for the level, USER_LVL_CHANGE, is not in this run
  // but among the keys that several subsystems execute.
  static constexpr std::string_view USER_NAME_CHANGE = "userNameChange";
  static constexpr std::string_view USER_GOLD_CHANGE = "userGoldChange";
  static constexpr std::string_view USER_SILVER_CHANGE = "userSilverChange";
  static constexpr std::string_view USER_HEAD_CHANGE = "userHeadChange";
  static constexpr std::string_view USER_FIGHT_CAP_CHANGE = "userFightCapChange";
  static constexpr std::string_view USER_GAME_VIP_CHANGE = "userGameVipChange";
  static constexpr std::string_view LVL_UP_COMPLETE = "lvlUpComplete";
  // The text has an "onRecv" prefix that the name lacks, so a search for the name's words in camel
  // case finds only part of it.
  static constexpr std::string_view PLAYER_DETAIL_INFO = "onRecvPlayerDetailInfo";
  // Not interchangeable with UPDATE_SUMMON_WARRIOR: "refreshSummonWarrior" and
  // "updateSummonWarrior" compare as different keys.
  static constexpr std::string_view REFRESH_SUMMON_WARRIOR = "refreshSummonWarrior";

  // Warriors and princesses
  static constexpr std::string_view WARRIOR_BUY_SKIN_INFO_UPDATE = "warriorBuySkinInfoUpdate";
  static constexpr std::string_view WARRIOR_WEAR_SKIN_INFO_UPDATE = "warriorWearSkinInfoUpdate";
  static constexpr std::string_view NOT_ENOUGH_PREFERENCE = "notEnoughPreference";
  static constexpr std::string_view OPEN_TALENT_RACK_COMPLETE = "openTalentRackComplete";
  static constexpr std::string_view LOCK_TALENT_COMPLETE = "lockTalentComplete";
  static constexpr std::string_view UNLOCK_TALENT_COMPLETE = "unlockTalentComplete";
  static constexpr std::string_view RANDOM_TALENT_COMPLETE = "randomTalentComplete";
  static constexpr std::string_view CULTIVATE_RESULT = "cultivateResult";
  // One of three cultivation keys, next to "cultivateResult" and "cultivateWarrior". The texts of
  // the two results differ only by "Op", so check which one a handler is registered for before
  // moving it.
  static constexpr std::string_view CULTIVATE_OP_RESULT = "cultivateOpResult";
  static constexpr std::string_view UPDATE_SUMMON_WARRIOR = "updateSummonWarrior";
  static constexpr std::string_view UPDATE_WARRIOR_NAME = "updateWarriorName";
  // This and the next two keys have number constants with the words swapped further down:
  // WARRIOR_UPGRADE, WARRIOR_CULTIVATE and EQUIP_UPGRADE are instruction panel kinds. The types
  // differ, text here and int there, so a mix-up normally fails to compile.
  static constexpr std::string_view UPGRADE_WARRIOR = "upgradeWarrior";
  static constexpr std::string_view CULTIVATE_WARRIOR = "cultivateWarrior";
  static constexpr std::string_view UPGRADE_EQUIP = "upgradeEquip";

  // Items and enhancement
  static constexpr std::string_view USE_ITEM_SUCCEED = "useItemSucceed";
  static constexpr std::string_view SELL_ITEM_SUCCEED = "sellItemSucceed";
  static constexpr std::string_view ON_RECV_MERGE_SOUL = "onRecvMergeSoul";
  static constexpr std::string_view BLESS_MAGIC_WISH = "blessMagicWish";
  // The text starts with a capital C, unlike its neighbours. Comparison is case-sensitive, so
  // "clearnWishPool" would be a different key.
  static constexpr std::string_view CLEARN_WISH_POOL = "ClearnWishPool";
  static constexpr std::string_view IS_CAN_SHOW_MERGE_REWARD_PANEL = "isCanShowMergeRewardPanel";
  static constexpr std::string_view USER_GET_LOOT = "userGetLoot";
  static constexpr std::string_view LACK_SILVER_UPGRADE_LOOT = "lackSilverUpgradeLoot";
  static constexpr std::string_view NOT_ENOUGH_LOOT = "notEnoughLoot";
  static constexpr std::string_view UPDATE_SCORE = "updateScore";
  static constexpr std::string_view UPDATE_BALL_EXP = "updateBallExp";
  static constexpr std::string_view UPDATE_EQUIP_UPGRADE_INFO = "updateEquipUpgradeInfo";
  // The text reads "Dquip" where the name reads EQUIP. Changing it is harmless only if each place
  // that uses the raw text changes at the same moment.
  static constexpr std::string_view UPDATE_EQUIP_LIST_INFO = "updateDquipListInfo";
  static constexpr std::string_view UPDATE_EQUIP_SOULS = "updateEquipSouls";
  static constexpr std::string_view GET_WARRIOR_CARD = "getWarriorCard";
  static constexpr std::string_view WARRIOR_GIFT = "warriorGift";
  static constexpr std::string_view GET_WARRIOR_EQUIP = "getWarriorEquip";

  // Adventure, bosses and arena
  static constexpr std::string_view LOOK_RECENT_CLEARANCE_COMPLETE = "lookRecentClearanceComplete";
  static constexpr std::string_view RANDOM_TOLLGATES_COMPLETE = "randomTollgatesComplete";
  static constexpr std::string_view BUY_RANDOM_TOLLGATES_COMPLETE = "buyRandomTollgatesComplete";
  static constexpr std::string_view ENTER_FIGHT_KEY_COMPLETE = "enterFightKeyComplete";
  // A reply came with an error result (after its message was shown); the
  // argument is its protocol id. Screens that wait for that reply end their wait.
  static constexpr std::string_view REPLY_REFUSED = "replyRefused";
  static constexpr std::string_view BEGIN_TEAM_FIGHT_COMPLETE = "beginTeamFightComplete";
  static constexpr std::string_view FIGHT_COOL_DOWN_COMPLETE = "fightCoolDownComplete";
  static constexpr std::string_view GET_CHAPTER_AWARD = "getChapterAward";
  static constexpr std::string_view CREATE_TEAM_TOLLGATES = "createTeamTollgates";
  // Written with underscores, unlike the camel case around it, so code that derives a key's text
  // from its name would miss this one.
  static constexpr std::string_view SHOW_TEAM_VIEW = "show_team_view";
  static constexpr std::string_view CLOSE_AWARD_PANEL = "closeAwardPanel";
  static constexpr std::string_view REFRESH_MEDAL_AWARD_VIEW = "refreshMedalAwardView";
  static constexpr std::string_view UPDATE_TRIALS_REWARD_INFO = "updateTrialsRewardInfo";
  static constexpr std::string_view UPDATE_TRIALS_GIFT_BTN = "updateTrialsGiftBtn";
  static constexpr std::string_view UPDATE_SELF_AREAN_INFO = "updateSelfAreanInfo";
  // The name and the text share the spelling "AREAN" here, as they do in UPDATE_SELF_AREAN_INFO
  // and UPDATE_AREAN_COOL_TIME, so a search for "arena" passes over all three.
  static constexpr std::string_view UPDATE_AREAN_INFO = "updateAreanInfo";
  static constexpr std::string_view UPDATE_RAVAGE_WARRIOR = "updateRavageWarrior";
  static constexpr std::string_view UPDATE_RANK_INFO = "updateRankInfo";
  static constexpr std::string_view GET_BATTLE_WARRIOR = "getBattleWarrior";

  // Social and teams
  static constexpr std::string_view ON_RECV_TREASURE_INFO = "onRecvTreasureInfo";
  static constexpr std::string_view FRIENDS_INFO_FINISH = "friendsInfoFinish";
  // The text contains "CD" although the name does not. It is a single key without a timer's
  // identity in it, so the key alone cannot tell a handler which timer ended.
  static constexpr std::string_view TIMER_COMPLETE = "timerCDComplete";
  static constexpr std::string_view FRIEND_INFO_SELECTED = "friendInfoSelected";
  static constexpr std::string_view UPDATE_SOCIATY_LIST = "updateSociatyList";
  static constexpr std::string_view UPDATE_MEMBER_LIST = "updateMemberList";
  static constexpr std::string_view UPDATE_APPLY_LIST = "updateApplyList";
  static constexpr std::string_view UPDATE_SOCIATY_INFO = "updateSociatyInfo";
  static constexpr std::string_view SYNC_TEAM_USER_ROOM_DATA = "syncTeamUserRoomData";
  static constexpr std::string_view UPDATE_TEAM_MEMBER_LIST = "updateTeamMemberList";
  static constexpr std::string_view UPDATE_ROOM_PWD = "updateRoomPwd";
  static constexpr std::string_view UPDATE_ROOM_FIGHT_LIMIT = "updateRoomFightLimit";
  static constexpr std::string_view UPDATE_ROOM_DIFFICULTY = "updateRoomDifficulty";
  static constexpr std::string_view UPDATE_LEADER_PERMISSION = "updateLeaderPermission";
  // Here only the constant's name has the odd spelling; the text is "updateBuyTeamCount". The same
  // holds for UPDATE_PALYER_EMAIL, UPDATE_WRITE_EMEAIL and the two REFERSH keys, so those names
  // can be corrected without touching what the bus compares.
  static constexpr std::string_view UPDATE_BUY_TEMA_COUNT = "updateBuyTeamCount";
  static constexpr std::string_view UPDATE_SYSTEM_EMAIL = "updateSystemEmail";
  static constexpr std::string_view UPDATE_PALYER_EMAIL = "updatePlayerEmail";
  static constexpr std::string_view UPDATE_WRITE_EMEAIL = "updateWriteEmail";
  // Mail has both an "update" and a "refresh" key for system mail, and the same pair for player
  // mail. They are four distinct keys, so a mail screen that registers for one of a pair is not
  // reached through the other.
  static constexpr std::string_view REFERSH_SYSTEM_EMAIL = "refreshSystemEmail";
  static constexpr std::string_view REFERSH_PLAYER_EMAIL = "refreshPlayerEmail";
  static constexpr std::string_view UPDATE_EMAIL_NUM = "updateEmailNum";
  static constexpr std::string_view GET_FRIEND_INFO = "getFriendInfo";
  static constexpr std::string_view UPDATE_FRIEND_LIST = "updateFriendList";

  // Rewards, tasks, shop and VIP
  static constexpr std::string_view CHANGE_NEXT_AWARD_TIME = "changeNextAwardTime";
  static constexpr std::string_view NEW_LINE_TASK_COMPLETE = "newLineTaskComplete";
  static constexpr std::string_view UPDATE_BUY_BTN_STATSUS = "updateBuyBtnStatus";
  static constexpr std::string_view UPDATE_USE_ACHIEVEMENT_BTN = "updateUseAchievementBtn";

  // Executed by several subsystems
  static constexpr std::string_view BUY_ENERGY_RESPONSE = "buyEnergyResponse";
  // The text is in capitals, exactly like the name, while the other bus keys use mixed or lower
  // case. Bringing it into line would turn it into a different key.
  static constexpr std::string_view ENERGY_RECOVERY_COMPLETE = "ENERGY_RECOVERY_COMPLETE";
  static constexpr std::string_view CHECK_POP_PANEL = "checkPopPanel";
  static constexpr std::string_view MAIN_MENU_ADDED = "mainMenuAdded";
  static constexpr std::string_view REFRESH_WAREHOUSE_DATA = "refreshWarehouseData";
  static constexpr std::string_view SYNC_GIFT_AWARD_USERINFO = "syncGiftAwardUserInfo";
  static constexpr std::string_view USER_LVL_CHANGE = "userLvlChange";
  static constexpr std::string_view USER_NOT_EXIST = "userNotExist";
  static constexpr std::string_view HONOUR_POINT_CHANGED = "honourPointChanged";
  static constexpr std::string_view UPDATE_PLAYER_ACHIEVEMENT_INFO = "updatePlayerAchievmentInfo";
  // The text begins with "upate", without the first "d", so a search for "update" misses it. The
  // key above it likewise reads "Achievment" in its text.
  static constexpr std::string_view UPDATE_EXP_BAR_INFO = "upateExpBarInfo";
  static constexpr std::string_view UPDATE_AREAN_COOL_TIME = "updateAreanCoolTime";
  static constexpr std::string_view OPEN_LOGIN_AWARD_REQUEST = "openLoginAwardRequest";
  // The reverse of the other arena keys: the name is spelt ARENA but the text still says "Arean".
  // Take the text from the constant and do not infer it from the name.
  static constexpr std::string_view SHOW_ARENA_ICON = "showAreanIcon";
  static constexpr std::string_view UPDATE_RECEIVE_BTN = "updateReceiveBtn";

  // Registered but never executed: their handlers never run
  static constexpr std::string_view ENTER_MAIN_UI = "enterMainUI";
  static constexpr std::string_view FIGHT_AWARD_NOT_APPLY = "fightAwardNotApply";
  static constexpr std::string_view SHOW_GIFT_AWARD_TIPS = "showGiftAwardTips";
  static constexpr std::string_view UPDATE_RECHARGE = "updateRecharge";
  static constexpr std::string_view MONSTER_DESCRIPTION_CLOSE = "monsterDescriptionClose";
  static constexpr std::string_view TEAM_REMOVE_INVITE_PANEL = "teamRemoveInvitePanel";
  static constexpr std::string_view REPAIR_BATTLE = "onRepairBattle";
  static constexpr std::string_view REPAIR_BATTLE_COMPLETE = "onRepairBattleComplete";
  static constexpr std::string_view USER_UPGRADE_LOOT = "userUpgradeLoot";
  static constexpr std::string_view SHARE_REPORT_TO_CLASS = "shareReportToClass";
  static constexpr std::string_view SHARE_REPORT_TO_WORLD = "shareReportToWorld";
  // Not to be confused with MERGE_SOUL, the number 18 among the instruction panel kinds, or with
  // ON_RECV_MERGE_SOUL, the bus key listed with the items.
  static constexpr std::string_view SOUL_MERGE = "soulMerge";

  // A value passed along with a bus key (a display mode for the reward sync)
  static constexpr std::string_view SHOW_REWARD_TYPE_PANEL = "showRewardTypePanel";

  // Battle: times (ms) and counts
  static constexpr int TOWER_MOVE_COOL_TIME = 10000;
  static constexpr int PRINCESS_INITIATIVE_SKILL_MIN_COOLTIME = 60000;
  // In milliseconds this is 270 seconds, four and a half minutes, against one minute for the
  // ordinary constant above. The two are independent, so changing one does not scale the other.
  static constexpr int TRIALS_PRINCESS_INITIATIVE_SKILL_MIN_COOLTIME = 270000;
  static constexpr int SKILL_SETTLEMENT_TIME = 500;
  static constexpr int OUT_LINE_DELAY_TICK = 8;
  static constexpr int FIGHT_ENERGY_NUMBER = 10;
  static constexpr int TOWER_MAX_STAR_LEVEL = 6;
  static constexpr int SHOW_BATTLE_TOOL_BAR_MIN_LEVEL = 2;
  static constexpr int GUIDE_OBSTACLE_TOLLGAGE_ID = 6;
  static constexpr int DEFAULT_WARRIOR_SKIN_NUMBER = 1;
  // A bare number without the two-digit prefix "60" or "61" that the princess id types below use,
  // so a prefix test does not recognise it.
  static constexpr int PRINCESS_ID_SWAN = 4;
  static constexpr int MAP_TYPE_TEAM = 3;
#pragma push_macro("INT_MAX")
#undef INT_MAX
  // Callers read it as the INT_MAX macro of <climits>, which has the same value.
  static constexpr int INT_MAX = 2147483647;
#pragma pop_macro("INT_MAX")

  // Monster skill cast timings
  static constexpr int SKILL_CAST_TIMING_DEAD = 1;
  static constexpr int SKILL_CAST_TIMING_FIRST_HURT = 2;
  static constexpr int SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS = 3;
  static constexpr int SKILL_CAST_TIMING_HP_LESS_THAN_VALUE = 4;
  // Kinds 3 and 5 both repeat at an interval by their names, with 5 adding the first hurt. They
  // are exclusive values and not flags: 3 and 2 cannot be combined to mean 5.
  static constexpr int SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS_FIRST_HURT = 5;
  static constexpr int SKILL_CAST_TIMING_SPECIFIED_GRID = 6;

  // Skill positions on a body
  static constexpr int SKILL_POSITION_TYPE_HEAD = 1;
  static constexpr int SKILL_POSITION_TYPE_CENTER = 2;
  static constexpr int SKILL_POSITION_TYPE_GRAVITY = 3;

  // Layers
  static constexpr int IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS = 1;
  // The layer numbers and the child types below both start at 1 and are plain ints, so the
  // compiler accepts one in place of the other. A 2 means below the pixels here but above the
  // scene objects there.
  static constexpr int IN_SCENE_OBJECT_LAYER_BELOW_PIXELS = 2;
  static constexpr int BATTLE_CHILD_TYPE_ABOVE_UI = 1;
  // The child types are numbered from the top down: 1 is above the interface and 4 is below the
  // scene objects. A larger number therefore means further back, which matters to code that sorts
  // by it.
  static constexpr int BATTLE_CHILD_TYPE_ABOVE_SCENE_OBJECT = 2;
  static constexpr int BATTLE_CHILD_TYPE_SCENE_OBJECT = 3;
  static constexpr int BATTLE_CHILD_TYPE_BELOW_SCENE_OBJECT = 4;

  // Kinds of monsters, range objects, grid objects, buff stacking; team tollgate difficulties
  static constexpr int MONSTER_VOLUME_SMALL = 1;
  static constexpr int MONSTER_VOLUME_MIDDLE = 2;
  static constexpr int MONSTER_VOLUME_LARGE = 3;
  static constexpr int MONSTER_RESISTANCE_TYPE_POSITIVE = 1;
  static constexpr int MONSTER_RESISTANCE_TYPE_NEGATIVE = 2;
  static constexpr int IN_RANGE_OBJECT_TYPE_TOWER = 1;
  static constexpr int IN_RANGE_OBJECT_TYPE_MONSTER = 2;
  static constexpr int GRID_NPC_TYPE_TOWER = 1;
  // Agrees with the range object kinds only by halves: 1 is a tower in both sets, but 2 is a
  // surface element here and a monster there. A value must not be passed from one set to the
  // other.
  static constexpr int GRID_NPC_TYPE_SURFACE_ELEMENT = 2;
  static constexpr int BUFF_OVERLAP_MODE_COVER = 1;
  static constexpr int BUFF_OVERLAP_MODE_OVERLAP = 2;
  static constexpr int TEAM_TOLLGATE_DIFFICULTY_NEW_HAND = 1;
  static constexpr int TEAM_TOLLGATE_DIFFICULTY_TRAINEE = 2;
  static constexpr int TEAM_TOLLGATE_DIFFICULTY_GREAT_MASTER = 3;
  static constexpr int TEAM_TOLLGATE_DIFFICULTY_PASS_PEOPLE = 4;
  static constexpr int TEAM_TOLLGATE_DIFFICULTY_GOD = 5;

  // Effect kinds of talents and bonuses
  static constexpr int WARRIOR_ATTACK_EFFECT = 1;
  static constexpr int WARRIOR_SPEED_EFFECT = 2;
  static constexpr int WARRIOR_CRIT_PROBABILITY_EFFECT = 3;
  static constexpr int WARRIOR_RANGE_EFFECT = 4;
  static constexpr int WARRIOR_SKILL_EFFECT = 5;
  static constexpr int WARRIOR_ADD_ENERGY_EFFECT = 6;
  static constexpr int PRINCESS_SKILL_PROBABILITY_EFFECT = 7;
  static constexpr int PRINCESS_SKILL_EFFECT = 8;
  static constexpr int PRINCESS_INITIATIVE_SKILL_COOL_DOWN_TIME_EFFECT = 9;
  // Shares one numbering with the effect kinds around it although its name lacks the EFFECT
  // ending. The numbers 1 to 12 are all taken, so a new kind has to use another one.
  static constexpr int BATTLE_ENERGY_GAIN = 10;
  static constexpr int WARRIOR_HP_EFFECT = 11;
  static constexpr int WARRIOR_DEFENSE_EFFECT = 12;

  // Names of display objects and animation sources
  static constexpr std::string_view SOURCE_BULLET = "bullet_";
  static constexpr std::string_view SHOOT_POINT_FRAME_NAME = "frame_shoot_point";
  // The "common." part belongs to the value, so the constant is passed on whole and must not be
  // prefixed again.
  static constexpr std::string_view TOWER_DEFAULT_CREATING_SOURCE_NAME = "common.DefaultTowerCreatingMC";
  static constexpr std::string_view TOWER_VIP2_CREATING_SOURCE_NAME = "common.VIP2TowerCreatingMC";
  static constexpr std::string_view TOWER_VIP6_CREATING_SOURCE_NAME = "common.VIP6TowerCreatingMC";
  static constexpr std::string_view TOWER_STAR_CREATING_SOURCE_NAME = "common.StarTowerCreatingMC";
  static constexpr std::string_view MONSTER_NEGATIVE_ICON = "common.MonsterNegativeIcon";
  static constexpr std::string_view TOWER_NAME_IN_SCENE = "TowerInScene";
  static constexpr std::string_view MONSTER_NAME_IN_SCENE = "MonsterInScene";
  static constexpr std::string_view MONSTER_START_POINT_GUIDE = "MonsterStartPointGuide";
  static constexpr std::string_view PRINCESS_NAME_IN_SCENE = "PrincessInScene";

  // Image directories: keys of the directory-version table
  static constexpr std::string_view DECORATION_ASSETS_ID = "decorationImages";
  static constexpr std::string_view DEFAULT_ASSETS_ID = "defaultImages";
  static constexpr std::string_view ITEM_ASSETS_ID = "itemImages";
  static constexpr std::string_view MONSTER_ASSETS_ID = "monsterImages";
  static constexpr std::string_view PRINCESS_ASSETS_ID = "princessImages";
  static constexpr std::string_view TASK_ASSETS_ID = "taskImages";
  static constexpr std::string_view WARRIORS_ASSETS_ID = "warriorsImages";
  static constexpr std::string_view WARRIORS_HANDBOOK_ASSETS_ID = "handbookImages";
  static constexpr std::string_view TALENT_ASSETS_ID = "talentImages";
  static constexpr std::string_view ACHIEVEMENT_ASSETS_ID = "achievement";
  // It is this constant, not ACHIEVEMENT_ASSETS_ID, that follows the "...Images" pattern of the
  // directories above. The other is plain "achievement", and the two address different rows of the
  // table.
  static constexpr std::string_view ACHIEVEMENT_ASSETS_MOVIE_ID = "achievementImages";
  static constexpr std::string_view EQUIPMENT_ASSETS_ID = "equipment";

  // Other resource directories of the same table
  // The asset movies (skins and animations); must match its directory-version row.
  static constexpr std::string_view MOVIE_ASSETS_ID = "movie";
  static constexpr std::string_view GAME_MODULES = "modules";
  static constexpr std::string_view MAP_ASSETS_ID = "map";
  static constexpr std::string_view TOWERS_ASSETS_ID = "towers";
  static constexpr std::string_view SOUNDS_ASSETS_ID = "sounds";
  // One of two near twins: "monsters" here and "monsterImages" in MONSTER_ASSETS_ID, whose names
  // differ by a single S. Picking the wrong one still compiles, but looks up another directory's
  // version.
  static constexpr std::string_view MONSTERS_ASSETS_ID = "monsters";
  static constexpr std::string_view MAPTHEME_ASSETS_ID = "mapTheme";
  static constexpr std::string_view PRINCESSSKILL_ASSETS_ID = "princessSkill";
  // Differs from PRINCESS_ASSETS_ID by one final letter, "princessImage" against "princessImages".
  // Both are keys of the same table, so the singular must be kept.
  static constexpr std::string_view PRINCESSIMAGE_ASSETS_ID = "princessImage";
  static constexpr std::string_view SOULENTITYS_ASSETS_ID = "soulEntitys";

  // Image kinds, which choose the file extension of an asset address
  static constexpr int ASSET_TYPE_PNG = 1;
  static constexpr int ASSET_TYPE_JPG = 2;
  static constexpr int ASSET_TYPE_GIF = 3;

  // Id prefixes: the first two digits of an id
  static constexpr std::string_view PRINCESS_ID_TYPE_1 = "60";
  // Prefixes are text, so a numeric id has to be turned into text before its first two characters
  // are compared. The id 6103 gives "61" and matches this constant but not "60", which is why a
  // test for princesses has to try both prefixes.
  static constexpr std::string_view PRINCESS_ID_TYPE_2 = "61";
  static constexpr std::string_view WARRIORS_ID_TYPE_1 = "10";
  static constexpr std::string_view WARRIORS_ID_TYPE_2 = "11";
  // Warriors cover "10", "11" and "12", and monsters follow directly with "13". A range test on
  // the first two digits must therefore stop at 12, or monsters would count as warriors.
  static constexpr std::string_view WARRIORS_ID_TYPE_3 = "12";
  static constexpr std::string_view MONSTER_ID_TYPE_1 = "13";

  // Rule limits and levels
  static constexpr int MAX_TRIP_AWARD_COUNT = 8;
  static constexpr int MAX_SOUL_QUALITY = 12;
  static constexpr int MAX_SOUL_MERGE_NUM = 3;
  static constexpr int MAX_WARRIOR_EQUIP_SOUL_NUM = 6;
  // The number does not say whether level 25 itself is included; the comparison that uses it
  // decides that. Keep the operator in mind when changing the value, since swapping < for <=
  // shifts the limit by one level.
  static constexpr int CONTINUE_LOGIN_MAX_LVL = 25;
  static constexpr int NOTICE_PANEL_OPEN_LVL = 30;
  // An id among limits: it names one particular thing, so it is meant for equality tests and not
  // for greater or less.
  static constexpr int CHAPTER_AWARD_ID = 21;
  static constexpr int MAX_TRUTH_TREE_LEAVES = 10;
  static constexpr int POPULAR_STAR_RANK_COUNT = 10;
  static constexpr int MEMBER_PAGE_SIZE = 3;
  static constexpr int MEMBER_PAGE_COUNT = 10;

  // Menu pages
  static constexpr int MENU_EQUIP = 1;
  static constexpr int MENU_LOOT = 2;
  static constexpr int MENU_SOUL = 4;
  // Has the same number as MENU_SOUL, so the two names select the same page. A switch cannot list
  // both as cases, because duplicate case values do not compile.
  static constexpr int MENU_MAGIC_CARD = 4;
  static constexpr int MENU_WARRIOR_CARD = 7;

  // Kinds of the game's instruction panels
  static constexpr int SYSTEM_INSTRUCT_DECO_LOOT = 1;
  static constexpr int SYSTEM_INSTRUCT_REFINE_LOOT = 2;
  static constexpr int SYSTEM_INSTRUCT_UPGRADE_LOOT = 3;
  static constexpr int SYSTEM_INSTRUCT_IMPOSE = 4;
  static constexpr int SYSTEM_INSTRUCT_GROW_PACKAGE = 5;
  static constexpr int SYSTEM_INSTRUCT_TRUTH_TREE = 6;
  static constexpr int SYSTEM_INSTRUCT_RANDOM_RISK = 7;
  static constexpr int SYSTEM_INSTRUCT_TEAM_RISK = 8;
  // Continues the SYSTEM_INSTRUCT numbering without its prefix, from 9 onwards. MENU_WARRIOR_CARD
  // is 7 and belongs to the menu pages, so the similar names are not interchangeable.
  static constexpr int WARRIOR_CARD = 9;
  static constexpr int BATTLE_WARRIOR = 10;
  static constexpr int WARRIOR_UPGRADE = 11;
  static constexpr int WARRIOR_CULTIVATE = 12;
  static constexpr int GIFT_WARRIOR = 13;
  // The numbering skips 14 here and 17 before MERGE_SOUL, so the kinds cannot be walked with a
  // simple counter or used as indexes into a packed table.
  static constexpr int WARRIOR_EQUIP = 15;
  static constexpr int EQUIP_UPGRADE = 16;
  static constexpr int MERGE_SOUL = 18;

  // Achievements
  static constexpr int ACHIEVEMENT_FINISH = -1;
  // Zero stands for all categories and the real ones run from 1 to 4. ACHIEVEMENT_FINISH is -1,
  // outside that range, so code that indexes by category has to handle it first.
  static constexpr int ACHIEVENMENT_ALL = 0;
  static constexpr int ACHIEVENMENT_PRINCESS = 1;
  static constexpr int ACHIEVENMENT_WARRIOR = 2;
  static constexpr int ACHIEVENMENT_GROW = 3;
  static constexpr int ACHIEVENMENT_OTHER = 4;

  // Rankings
  static constexpr int RANK_TYPE_LEVLE = 0;
  // Ranking kinds start at 0, so zero is a valid kind and cannot double as "none chosen". The
  // presents below start at 0 as well.
  static constexpr int RANK_TYPE_TOLLGATE = 1;
  static constexpr int RANK_TYPE_CONTINUE_WIN = 2;

  // Presents
  static constexpr int PRESENT_SYSTEM_SEND = 0;
  static constexpr int PRESENT_SYSTEM_REQUEST = 1;

  // Picture quality
  static constexpr int GAME_QUALITY_HIGH = 1;
  // Smaller numbers mean better pictures: 1 is high and 3 is low. A test for "at least middle" is
  // therefore <= 2, not >= 2.
  static constexpr int GAME_QUALITY_MIDDLE = 2;
  static constexpr int GAME_QUALITY_LOW = 3;

  // Whose manor is shown
  static constexpr std::string_view SELF = "scene_self";
  // These are text tags with a "scene_" prefix, so comparing against plain "friend" would not
  // match.
  static constexpr std::string_view FRIEND = "scene_friend";

  // Activity page kind
  static constexpr std::string_view ACTIVITY_TYPE_RECHAREGE = "rechargeActivity";

  // Keys of the local cache (per user); the last two are raw keys of the store
  static constexpr std::string_view PIC_SMOOTH = "smooth";
  static constexpr std::string_view MUTE_TAG = "muteTag";
  // Separate from "muteTag", so the two settings are stored and read independently; writing one
  // leaves the other as it was.
  static constexpr std::string_view BG_MUTE_TAG = "bgMuteTag";
  // The stored key is spelt "gameGuality". Entries already saved under it would no longer be found
  // if the text changed, and the player's choice would fall back to a default. The stored value is
  // a different matter from this key; the GAME_QUALITY_ numbers above are the levels.
  static constexpr std::string_view GAME_QUALITY = "gameGuality";
  static constexpr std::string_view SHARE_LOCAL_CACHE_HTTP_PROXY = "useHttpProxy";
  static constexpr std::string_view SHARE_LOCAL_CACHE_SERVER_IP_TYPE = "connectIpType";

  // Network
  static constexpr int PING_SERVER_TIME = 20000;
  static constexpr int SOCKET_CORRECT_RESULT = 888;
  static constexpr std::string_view NORMAL_IP = "ip";
  static constexpr std::string_view TELECOM_IP = "telecomIP";
  // The three address names are texts and not numbers, unlike most kinds in this class, so they
  // cannot be used in a switch.
  static constexpr std::string_view UNICOM_IP = "unicomIP";

  // Music ids
  static constexpr std::string_view MAIN_SCENE_MUSIC = "1";
  // Music ids are texts even though they look like numbers; an int id has to be converted before
  // it is compared with them.
  static constexpr std::string_view MAIN_BATTLE_MUSIC = "2";

  // Texts and addresses
  static constexpr std::string_view GOLD_RECHARGE_TEXT = "您的金币不足，请充值！";

  // Outside purchase pages that the VIP screens open.
  static constexpr std::string_view BUY_AMBRIT_VIP_URL = "https://pay.example.com/vip/ambrit";
  // An alias of the constant above, so changing that address changes both. It has to stay below
  // it, because a constant's initializer can only use members already declared.
  static constexpr std::string_view CONTINUE_BUY_AMBRIT_VIP_URL = BUY_AMBRIT_VIP_URL;
  static constexpr std::string_view BUY_MALOWAY_VIP = "https://pay.example.com/vip/maloway";

  // Map decorations that stand at the monsters' end point.
  static constexpr std::array<std::string_view, 6> BATTLE_END_POINT_NAMES = {
      "alice_build_56", "black_build_40", "cave_build_52", "cinderella_build_24", "shamo_build_35", "snow_build_34"};

  // Colour matrix (4 rows of 5) that turns a picture grey; alpha stays.
  static constexpr std::array<double, 20> BLACK_WHITE_FILTER = {
      0.3, 0.59, 0.11, 0, 0,  //
      0.3, 0.59, 0.11, 0, 0,  //
      0.3, 0.59, 0.11, 0, 0,  //
      0,   0,    0,    1, 0};
};
