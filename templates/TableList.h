/*
 * Works as a set of X-macros: the user passes a macro X of three arguments, and a list expands it
 * once per table, so one entry can become a field, a load step or a loader. A field name must be
 * unique, because it becomes a member of QXTemplateDataManager, whereas a row class may repeat.
 * Keep // comments out of the lists: the backslashes join the lines before comments are removed,
 * so such a comment would swallow every entry after it.
 */
#pragma once
// Every static table, named once: (registry field, file name, row class), in
// load order. The registry's loader fields and the load lists are generated
// from these two lists.
#include "templates/EconomyRowClasses.h"
#include "templates/PlainRowClasses.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXModulePreloadTemplate.h"
#include "templates/QXPreloaderTemplate.h"
#include "templates/QXVersionTemplate.h"
// Battle tables
#include "templates/BattleAwardTemplate.h"
#include "templates/BossHpAddTemplate.h"
#include "templates/BossRandAwardTemplate.h"
#include "templates/QXBattleGuideInfoTemplate.h"
#include "templates/QXBuffInfoTemplate.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXDialogTemplate.h"
#include "templates/QXDynamicLoadingTipsTemplate.h"
#include "templates/QXFrameInfoTemplate.h"
#include "templates/QXMapSourceTemplate.h"
#include "templates/QXMapThemeSourceTemplate.h"
#include "templates/QXMonsterResistanceTemplate.h"
#include "templates/QXMonsterSkillTemplate.h"
#include "templates/QXMonsterTemplate.h"
#include "templates/QXMonsterTrialsWaveAddTemplate.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXSurfaceElementTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgatePromptTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXTowerSourceTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTalentIndexTemplate.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "templates/QXWorldMapChapterTemplate.h"

// Resource-version tables (asset ids, addresses and versions), loaded first.
#define QX_RESOURCE_VERSION_TABLES(X) \
  X(soundsSourceLoader, "sounds_res_info.txt", QXSoundsSourceTemplate) \
  X(monstersSourceLoader, "monsters_res_info.txt", QXMonstersSourceTemplate) \
  X(towerSourceLoader, "tower_res_info.txt", QXTowerSourceTemplate) \
  X(skillSourceLoader, "princess_skills_res_info.txt", QXSkillSourceTemplate) \
  X(princessImageSourceLoader, "princess_image_res_info.txt", QXPrincessImageSourceTemplate) \
  X(mapSourceLoader, "map_res_info.txt", QXMapSourceTemplate) \
  X(mapThemeSourceLoader, "map_theme_res_info.txt", QXMapThemeSourceTemplate) \
  X(preloadLoader, "asset_preloader_info.txt", QXAssetPreloadTemplate) \
  X(directoryVersionLoader, "directoryVersion.txt", QXDirectoryVersionTemplate) \
  X(soulEntityResTemplateLoader, "soul_entity_res_info.txt", QXSoulEntitySourceTemplate) \
  X(preloaderListInfoLoader, "preloader_list_info.txt", QXPreloaderTemplate) \
  X(modulePreloader, "module_preloader_info.txt", QXModulePreloadTemplate)

// Base tables (rules and balance), in four parts, so that the code made for
// each table (its loader) is spread over files that compile side by side.
#define QX_BASE_TABLES(X) QX_BASE_TABLES_1(X) QX_BASE_TABLES_2(X) QX_BASE_TABLES_3(X) QX_BASE_TABLES_4(X)
// With X(field, file, Row) defined as "Loader<Row> field;", the warriorLoader entry expands to
// "Loader<QXWarriorTemplate> warriorLoader;". Entries expand in the order written, so wherever
// QX_BASE_TABLES is used these tables come before those of parts 2 to 4. A table belongs in one
// part only, since a second entry with the same field name would declare that member twice.
#define QX_BASE_TABLES_1(X) \
  X(chapterLoader, "chapter_info.txt", QXChapterTemplate) \
  X(monsterLoader, "monster_info.txt", QXMonsterTemplate) \
  X(tollgateLoader, "tollgate_info.txt", QXTollgateTemplate) \
  X(warriorLoader, "warrior_info.txt", QXWarriorTemplate) \
  X(tollgateMonsterLoader, "tollgate_monster_born.txt", QXTollgateMonsterTemplate) \
  X(lootLoader, "loot_info.txt", QXLootTemplate) \
  X(warriorPreferLoader, "warrior_preference.txt", QXWarriorPreferTemplate) \
  X(cardsMappingLoader, "cards_mapping.txt", QXCardsMappingTemplate) \
  X(warriorSkillLoader, "warrior_skill_info.txt", QXWarriorSkillTemplate)
// trialsMonsterBornLoader shares its row class, QXTollgateMonsterTemplate, with
// tollgateMonsterLoader in part 1 and bossMonsterBornLoader in part 4. Each entry has its own
// field and file, so the three tables stay apart. Code generated once per row class, such as an
// explicit template instantiation, has to allow for that repeat. Field names follow no strict
// pattern: dynamicLoadingTips and continuLoginReward lack the "Loader" ending, and
// taskDialogLoader reads "dialog_info.txt", so take the name from the list.
#define QX_BASE_TABLES_2(X) \
  X(taskLoader, "task_info.txt", QXTaskTemplate) \
  X(taskLineLoader, "task_line_info.txt", QXTaskLineTemplate) \
  X(taskDialogLoader, "dialog_info.txt", QXDialogTemplate) \
  X(dailyTaskLoader, "daily_task_info.txt", QXDailyTaskTemplate) \
  X(dailyAwardLoader, "daily_award_info.txt", QXDailyAwardTemplate) \
  X(princessLoader, "princess_info.txt", QXPrincessTemplate) \
  X(princessSkillLoader, "princess_skill_info.txt", QXPrincessSkillTemplate) \
  X(monsterSkillLoader, "monster_skill_info.txt", QXMonsterSkillTemplate) \
  X(vipLoader, "vip_info.txt", QXVIPTemplate) \
  X(islandLoader, "island_info.txt", QXIslandTemplate) \
  X(guideLoader, "guide_info.txt", QXGuideTemplate) \
  X(giftLoader, "gift_info.txt", QXGiftTemplate) \
  X(onlineAwardLoader, "online_award_info.txt", QXOnlineAwardTemplate) \
  X(growAwardLoader, "grow_award_info.txt", QXGrowAwardTemplate) \
  X(updateActionLoader, "update_info.txt", QXUpdateActionTemplate) \
  X(dynamicLoadingTips, "loading_prompt_info.txt", QXDynamicLoadingTipsTemplate) \
  X(worldMapChapterLoader, "worldmap_chapter_info.txt", QXWorldMapChapterTemplate) \
  X(menuOpenLoader, "menu_open_info.txt", QXMenuOpenTemplate) \
  X(serverTeamChannelLoader, "server_team_channel.txt", QXServerTeamChannelTemplate) \
  X(trialsMonsterBornLoader, "trials_monster_born.txt", QXTollgateMonsterTemplate) \
  X(continuLoginReward, "consecutive_login_award_info.txt", QXContinuLoginTemplate) \
  X(surfaceElementTemplateLoader, "surface_element.txt", QXSurfaceElementTemplate)
// StaticDataIndexes builds indexes from five tables of this part: vowAwardTemplateLoader,
// truthTreeLoader, truthTreeRankLoader, gameInstructLoader and warriorSkinLoader; its sixth,
// vipLoader, is in part 2. Renaming one of these fields means changing its use there as well. A
// different row class in such an entry stops that code from compiling, because BuiltIndex expects
// a pointer to a loader of its own Row type.
#define QX_BASE_TABLES_3(X) \
  X(itemSoulInfoTemplateLoader, "item_soul_info.txt", QXItemSoulInfoTemplate) \
  X(vowAwardTemplateLoader, "wish_pool.txt", QXPoolVowAwardTemplate) \
  X(itemSundryInfoTemplateLoader, "item_sundry_info.txt", QXItemSundryInfoTemplate) \
  X(handbookSystemTemplateLoader, "warrior_handbook_info.txt", QXHandbookSystemTeamplate) \
  X(monsterResistanceTemplateLoader, "monster_resistance.txt", QXMonsterResistanceTemplate) \
  X(battleGuideInfoLoader, "battle_guide_info.txt", QXBattleGuideInfoTemplate) \
  X(truthTreeLoader, "truth_of_tree.txt", QXTruthTreeTemplate) \
  X(truthTreeRankLoader, "tree_rank.txt", QXTreeRankTemplate) \
  X(monsterTrialsWaveAddLoader, "monster_trials_wave_hp_add.txt", QXMonsterTrialsWaveAddTemplate) \
  X(gameInstructLoader, "game_suggestion.txt", QXGameInstructTemplate) \
  X(talentSkillLoader, "warrior_talent_info.txt", QXWarriorTalentTemplate) \
  X(talentSkillIndexLoader, "warrior_talent_index_info.txt", QXWarriorTalentIndexTemplate) \
  X(warriorSkinLoader, "warrior_skin_info.txt", QXWarriorSkinTemplate) \
  X(tollgatePromptLoader, "tollgate_prompt_info.txt", QXTollgatePromptTemplate) \
  X(olympicShopInfoLoader, "shop_info.txt", QXOlympicShopInfoTemplate) \
  X(buffInfoLoader, "buff_info.txt", QXBuffInfoTemplate) \
  X(achievementLoader, "achievement_info.txt", QXAchievementTemplate)
// The last entry of each part carries no backslash, so a table added after frameInfoLoader needs
// one put on that line first; otherwise the macro ends there and the new line becomes stray code.
// Class names vary in form here, with "Temp" or "Template" endings and with or without the "QX"
// prefix, and the third argument has to match the declared class exactly. The file name is a
// separate string, so renaming a field or class leaves the file being read unchanged.
#define QX_BASE_TABLES_4(X) \
  X(dailyActivityLoader, "daily_activity.txt", QXDailyActivityTemplate) \
  X(wishExchangeLoader, "wish_exchange.txt", QXWishExchangeTemplate) \
  X(userLvlExpLoader, "user_lv_exp.txt", QXUserLvlExpTemplate) \
  X(equipmentMakeLoader, "equipment_make.txt", QXEquipMakeTemp) \
  X(equipmentInfoLoader, "equipment_info.txt", QXEquipInfoTemp) \
  X(areanRewardLoader, "arena_award.txt", QXAreanRewardTemp) \
  X(firstWarriorLoader, "first_warrior.txt", QXFirstWarriorTemplate) \
  X(rechargeLoader, "recharge_info.txt", QXRechargeTemplate) \
  X(guildLoader, "guild_info.txt", QXGuildInfoTemplate) \
  X(guildScienceLoader, "guild_science.txt", QXGuildScienceTemplate) \
  X(scrollLoader, "scroll.txt", QXScrollTemplate) \
  X(functionOpen, "function_open.txt", QXFunctionOpenTemplate) \
  X(battleAwardLoader, "battle_award_info.txt", BattleAwardTemplate) \
  X(warriorLvlExpLoader, "warrior_lv_exp.txt", WarriorLvlExpTemplate) \
  X(princessLvlLoader, "princess_lv_exp.txt", PrincessLvlExpTemplate) \
  X(activityInfoLoader, "activity_info.txt", QXActivityInfoTemplate) \
  X(bossHpAddLoader, "boss_hp_add.txt", BossHpAddTemplate) \
  X(bossMonsterBornLoader, "boss_monster_born.txt", QXTollgateMonsterTemplate) \
  X(bossRandAwardLoader, "boss_rank_award.txt", BossRandAwardTemplate) \
  X(lootEnhancePriceLoader, "loot_enhance_price.txt", LootEnhanceCostTemplate) \
  X(frameInfoLoader, "frame_info.txt", QXFrameInfoTemplate)
