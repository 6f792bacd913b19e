#pragma once
// QXGlobalFunction, the helpers that read the static tables, the local
// messages and the named formulas (the core's share comes with this header).
//
//   QXGlobalFunction::getLocalMessage("needExpend");
//   QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ITEM_ASSETS_ID, 12005, QXGlobaldef::ASSET_TYPE_GIF);
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "data/QXBaseTemplate.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "templates/QXGameInstructTemplate.h"
#include "templates/QXIslandTemplate.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXPoolVowAwardTemplate.h"
#include "templates/QXTreeRankTemplate.h"
#include "templates/QXTruthTreeTemplate.h"
#include "templates/QXWarriorSkinTemplate.h"

// What the award screens show of a wish-pool award.
struct QXPoolAwardData {
  std::optional<std::string> cls;
  std::shared_ptr<QXBaseTemplate> template_;  // the row of the award's own table
  std::optional<std::string> url;
  std::optional<std::string> name;
  std::int32_t dicePoint = 0;
  std::optional<std::string> quality;
};

// Truth-tree bonus per kind: entry k for TreeAdditionType k (1 to 10); entry 0 is unused.
using QXTreeBonuses = std::array<std::int32_t, 11>;

namespace QXGlobalFunction {

// Local messages and addresses.

// The text of a local message with its placeholders filled. A key the table
// lacks gives the key itself (and a log line), so a gap shows on screen.
std::string getLocalMessage(std::string_view key);
// directory url + name + extension of the kind (".png" for 1 and any other
// kind, ".jpg" 2, ".gif" 3) + "?ver=" + the directory's version, after the
// session's cache version is set on the shared row. Empty, and a log line,
// for a directory the table lacks.
std::string getDirectoryVersion(std::string_view directoryId, std::string_view name,
                                int kind = QXGlobaldef::ASSET_TYPE_PNG);
std::string getDirectoryVersion(std::string_view directoryId, double name, int kind = QXGlobaldef::ASSET_TYPE_PNG);

// The prompt of a gold-spending kind (a GoldConsumptionType text): its
// message, with the parameter (when given) for the message's "{0}".
QXGoldConsumTip goldConsumTips(std::string_view kind, std::optional<std::string_view> parameter = std::nullopt);

// Blobs read against the tables.

// The wish-pool row of each record, in blob order; records without a row add nothing.
std::vector<std::shared_ptr<QXPoolVowAwardTemplate>> parsePoolByteArray(QXByteBlob* blob);
// The soul row of each filled slot, in slot order; null for an id the table lacks.
std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> createSoulTemplateList(QXByteBlob& blob);

// Times from the tables and formulas.

// The server time's local hour within either window of the row (the hour field of its dates).
bool teamIsStart(const QXFunctionOpenTemplate& row);
// Seconds to the hour of the formula "word_ranking_time".
std::int32_t getRankingTime();

// Levels, experience and skins.

std::int32_t getUserRechargeVipLevel(std::int32_t recharge);
std::int32_t getWarriorLvlUpExp(std::int32_t level);
std::int32_t getPrincessLvlUpExp(std::int32_t level);
std::shared_ptr<QXWarriorSkinTemplate> getWarriorSkinIdBySkinNumber(std::int32_t warriorId, std::int32_t skinNumber);
std::shared_ptr<QXWarriorSkinTemplate> getDefaultWarriorSkinTemplate(std::int32_t warriorId);
std::int32_t getDefaultWarriorAssetsID(std::int32_t warriorId);
std::int32_t getDefaultWarriorBigPictureID(std::int32_t warriorId);
// In file order.
std::vector<std::shared_ptr<QXWarriorSkinTemplate>> getWarriorSkinTemplates(std::int32_t warriorId);
std::shared_ptr<QXGameInstructTemplate> getGameInstructByType(std::int32_t type);
// The manor level at which preference trading opens (formula "trave_open_level").
std::int32_t preferenceTradeOpenLvl();

// Progress and islands.

// The first chapter whose finished flag is false; 0 when all are finished.
std::int32_t getUserCurrentChapter();
std::vector<std::shared_ptr<QXIslandTemplate>> getOpenedIslandList(std::int32_t manorLvl);
std::vector<std::shared_ptr<QXIslandTemplate>> getOldIslandList(std::int32_t manorLvl);
// Of the logged-in player's manor level (false and null without a player).
bool hasNewIslandOpen();
std::shared_ptr<QXIslandTemplate> newOpenIsland();
// The island whose "mc_scene_" + asset_id is the clip name.
std::shared_ptr<QXIslandTemplate> getIslandByName(std::string_view clipName);

// Names and awards; names in file order.

std::vector<std::string> getAllPreferenceNames();
std::vector<std::string> getAllLootNames();
// Preference names, the five currency texts, then loot names.
std::vector<std::string> getTripEventAwardTypes();
QXPoolAwardData gainPoolAwardData(const QXPoolVowAwardTemplate& row, std::int32_t dicePoint);

// Truth tree.

std::vector<std::shared_ptr<QXTruthTreeTemplate>> getTruthTreeLeavesByLvl(std::int32_t level);
std::shared_ptr<QXTreeRankTemplate> getTreeRankByLvl(std::int32_t level);
std::vector<TreeNodeProperty> getTreeRankPropertyListByLvl(std::int32_t level);
std::vector<TreeNodeProperty> getTreeLeavesProperties(std::int32_t level);
std::vector<TreeNodeProperty> getLeafListProperties(std::int32_t level);
std::vector<TreeNodeProperty> getOpenLeafProperties(std::int32_t level, const std::vector<bool>& flags);
// Level byte and 16 leaf flags from the position; the position goes back to 0.
QXTreeBonuses getUserTreeAddProperties(QXByteBlob& blob);

}  // namespace QXGlobalFunction
