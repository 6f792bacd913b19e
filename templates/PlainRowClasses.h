#pragma once
// Row classes whose typed form comes with their own tables' work. Until then
// their tables load as plain rows (every cell kept as text by column name).
#include "data/QXPlainTemplate.h"

using QXWarriorTemplate = QXPlainTemplate;
using QXLootTemplate = QXPlainTemplate;
using QXWarriorPreferTemplate = QXPlainTemplate;
using QXCardsMappingTemplate = QXPlainTemplate;
using QXTaskTemplate = QXPlainTemplate;
using QXTaskLineTemplate = QXPlainTemplate;
using QXDailyTaskTemplate = QXPlainTemplate;
using QXDailyAwardTemplate = QXPlainTemplate;
using QXPrincessTemplate = QXPlainTemplate;
using QXVIPTemplate = QXPlainTemplate;
using QXIslandTemplate = QXPlainTemplate;
using QXGuideTemplate = QXPlainTemplate;
using QXGiftTemplate = QXPlainTemplate;
using QXOnlineAwardTemplate = QXPlainTemplate;
using QXGrowAwardTemplate = QXPlainTemplate;
using QXUpdateActionTemplate = QXPlainTemplate;
using QXMenuOpenTemplate = QXPlainTemplate;
using QXServerTeamChannelTemplate = QXPlainTemplate;
using QXContinuLoginTemplate = QXPlainTemplate;
using QXItemSoulInfoTemplate = QXPlainTemplate;
using QXPoolVowAwardTemplate = QXPlainTemplate;
using QXItemSundryInfoTemplate = QXPlainTemplate;
using QXHandbookSystemTeamplate = QXPlainTemplate;
using QXTruthTreeTemplate = QXPlainTemplate;
using QXTreeRankTemplate = QXPlainTemplate;
using QXGameInstructTemplate = QXPlainTemplate;
using QXWarriorSkinTemplate = QXPlainTemplate;
using QXOlympicShopInfoTemplate = QXPlainTemplate;
using QXAchievementTemplate = QXPlainTemplate;
using QXDailyActivityTemplate = QXPlainTemplate;
using QXWishExchangeTemplate = QXPlainTemplate;
using QXUserLvlExpTemplate = QXPlainTemplate;
using QXEquipMakeTemp = QXPlainTemplate;
using QXEquipInfoTemp = QXPlainTemplate;
using QXAreanRewardTemp = QXPlainTemplate;
using QXFirstWarriorTemplate = QXPlainTemplate;
using QXRechargeTemplate = QXPlainTemplate;
using QXGuildInfoTemplate = QXPlainTemplate;
using QXGuildScienceTemplate = QXPlainTemplate;
using QXScrollTemplate = QXPlainTemplate;
using QXFunctionOpenTemplate = QXPlainTemplate;
using WarriorLvlExpTemplate = QXPlainTemplate;
using PrincessLvlExpTemplate = QXPlainTemplate;
using QXActivityInfoTemplate = QXPlainTemplate;
using LootEnhanceCostTemplate = QXPlainTemplate;
