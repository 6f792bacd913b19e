#pragma once
// Row classes whose typed form comes with their own tables' work. Until then
// their tables load as plain rows (every cell kept as text by column name).
#include "data/QXPlainTemplate.h"

using QXTowerSourceTemplate = QXPlainTemplate;
using QXMapSourceTemplate = QXPlainTemplate;
using QXMapThemeSourceTemplate = QXPlainTemplate;

using QXChapterTemplate = QXPlainTemplate;
using QXMonsterTemplate = QXPlainTemplate;
using QXTollgateTemplate = QXPlainTemplate;
using QXTollgateMonsterTemplate = QXPlainTemplate;
using QXWarriorSkillTemplate = QXPlainTemplate;
using QXDialogTemplate = QXPlainTemplate;
using QXPrincessSkillTemplate = QXPlainTemplate;
using QXMonsterSkillTemplate = QXPlainTemplate;
using QXDynamicLoadingTipsTemplate = QXPlainTemplate;
using QXWorldMapChapterTemplate = QXPlainTemplate;
using QXSurfaceElementTemplate = QXPlainTemplate;
using QXMonsterResistanceTemplate = QXPlainTemplate;
using QXBattleGuideInfoTemplate = QXPlainTemplate;
using QXMonsterTrialsWaveAddTemplate = QXPlainTemplate;
using QXWarriorTalentTemplate = QXPlainTemplate;
using QXWarriorTalentIndexTemplate = QXPlainTemplate;
using QXTollgatePromptTemplate = QXPlainTemplate;
using QXBuffInfoTemplate = QXPlainTemplate;
using BattleAwardTemplate = QXPlainTemplate;
using BossHpAddTemplate = QXPlainTemplate;
using BossRandAwardTemplate = QXPlainTemplate;
using QXFrameInfoTemplate = QXPlainTemplate;
