/*
 * Answers questions about the static tables in three ways: by id through tables::lookup, by
 * another key through the maps of StaticDataIndexes, and by walking all rows of a table. A key
 * without a match gives null, 0 or an empty list instead of an error. Some functions also read
 * live state: the server time, the session's chapter flags or the current player's manor level.
 * Rows found in the indexes are handed out as shared objects, not copies, so a change to one
 * reaches its other holders.
 */
#include <cmath>

#include "core/IUserInfoSource.h"
#include "core/LOGGER.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "runtime/numbers.h"
#include "templates/PrincessLvlExpTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/RegistryLookup.h"
#include "templates/StaticDataIndexes.h"
#include "templates/WarriorLvlExpTemplate.h"

namespace QXGlobalFunction {
namespace {

using Registry = QXTemplateDataManager;

// The hour field (the fourth) of a table date.
std::int32_t hourOf(const std::optional<std::string>& date) {
  // For "a-b-c-19-30" the part at index 3 is "19", so the hour is 19. A null date, or one with
  // fewer than four parts, counts as hour 0.
  if (!date) return 0;
  const auto parts = tables::splitText(*date, '-');
  return parts.size() > 3 ? runtime::cutInt32(runtime::textToNumber(parts[3])) : 0;
}

template <class Row>
std::vector<std::string> namesOf(Registry::Loader<Row> Registry::*field) {
  std::vector<std::string> names;
  // A null name becomes an empty string and is not skipped, so the list keeps one entry per row.
  for (const auto& row : tables::allRows(field)) names.push_back(row->name.value_or(""));
  return names;
}

std::vector<std::shared_ptr<QXIslandTemplate>> islandsUpTo(std::int32_t level) {
  std::vector<std::shared_ptr<QXIslandTemplate>> islands;
  for (const auto& row : tables::allRows(&Registry::islandLoader))
    if (row->open_lvl <= level) islands.push_back(row);
  return islands;
}

}  // namespace

std::vector<std::shared_ptr<QXPoolVowAwardTemplate>> parsePoolByteArray(QXByteBlob* blob) {
  std::vector<std::shared_ptr<QXPoolVowAwardTemplate>> rows;
  const auto& byDrop = StaticDataIndexes::current().poolByDrop();
  // The key needs the type as well as the id: drop types refer to different tables (see
  // gainPoolAwardData), so one id can stand for different awards.
  for (const QXPoolDropRecord& record : readPoolRecords(blob)) {
    const auto found = byDrop.find({record.dropType, record.dropId});
    if (found != byDrop.end()) rows.push_back(found->second);
  }
  return rows;
}

std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> createSoulTemplateList(QXByteBlob& blob) {
  std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> souls;
  // Ids of 0 or less are empty slots and are dropped, so a position in the result is not a slot
  // number: ids 5, 0, 7 give two elements. A positive id without a row still adds a null, which
  // callers must test for.
  for (const std::int32_t id : readSoulIds(blob))
    if (id > 0) souls.push_back(tables::lookup(&Registry::itemSoulInfoTemplateLoader, id));
  return souls;
}

bool teamIsStart(const QXFunctionOpenTemplate& row) {
  // The start hour is inside the window and the end hour is not: 19 to 21 holds at 19 and 20. Two
  // null dates give 0 to 0, which holds at no hour. A window must lie within one day, since 22 to
  // 2 holds at no hour either.
  const std::int32_t h = getLocalDateInfo(getCurrentServerTime()).hour;
  return (hourOf(row.start_time0) <= h && h < hourOf(row.end_time0)) ||
         (hourOf(row.start_time1) <= h && h < hourOf(row.end_time1));
}

std::int32_t getRankingTime() {
  return residueSecondsToHour(QXFormulaUtil::runFormulaInt("word_ranking_time"));
}

std::int32_t getUserRechargeVipLevel(std::int32_t recharge) {
  // The walk relies on rows rising by need_recharge, with the highest last, and on levels rising
  // by one. With level 1 at 100 and level 2 at 500, a recharge of 300 passes the first row and
  // stops at the second, giving 2 - 1 = 1; a recharge of 50 gives 0.
  const auto& rows = StaticDataIndexes::current().vipByRecharge();
  if (rows.empty()) return 0;
  const QXVIPTemplate& top = *rows.back();
  for (const auto& row : rows) {
    if (recharge < row->need_recharge) return row->vip_lvl - 1;
    if (recharge == row->need_recharge) return row->vip_lvl;
    // A recharge above the highest threshold is settled on the first row, without walking the
    // rest.
    if (recharge > top.need_recharge) return top.vip_lvl;
  }
  return top.vip_lvl;
}

std::int32_t getWarriorLvlUpExp(std::int32_t level) {
  // The level itself is the row's key. A level without a row gives 0, which callers cannot tell
  // from a row whose exp is 0.
  const auto row = tables::lookup(&Registry::warriorLvlExpLoader, level);
  return row ? row->exp : 0;
}

std::int32_t getPrincessLvlUpExp(std::int32_t level) {
  const auto row = tables::lookup(&Registry::princessLvlLoader, level);
  return row ? row->exp : 0;
}

std::shared_ptr<QXWarriorSkinTemplate> getWarriorSkinIdBySkinNumber(std::int32_t warriorId, std::int32_t skinNumber) {
  const auto& bySkin = StaticDataIndexes::current().skins().bySkin;
  const auto found = bySkin.find({warriorId, skinNumber});
  return found != bySkin.end() ? found->second : nullptr;
}

// The default skin is an ordinary skin row with a fixed skin number. A warrior without that row
// gives null here and 0 from the two functions below.
std::shared_ptr<QXWarriorSkinTemplate> getDefaultWarriorSkinTemplate(std::int32_t warriorId) {
  return getWarriorSkinIdBySkinNumber(warriorId, QXGlobaldef::DEFAULT_WARRIOR_SKIN_NUMBER);
}

std::int32_t getDefaultWarriorAssetsID(std::int32_t warriorId) {
  const auto skin = getDefaultWarriorSkinTemplate(warriorId);
  return skin ? skin->assets_id : 0;
}

std::int32_t getDefaultWarriorBigPictureID(std::int32_t warriorId) {
  const auto skin = getDefaultWarriorSkinTemplate(warriorId);
  return skin ? skin->big_picture_id : 0;
}

std::vector<std::shared_ptr<QXWarriorSkinTemplate>> getWarriorSkinTemplates(std::int32_t warriorId) {
  const auto& byWarrior = StaticDataIndexes::current().skins().byWarrior;
  const auto found = byWarrior.find(warriorId);
  // The list is copied, so a caller may sort or trim it without changing the index, but the rows
  // in it remain shared.
  return found != byWarrior.end() ? found->second : std::vector<std::shared_ptr<QXWarriorSkinTemplate>>{};
}

std::shared_ptr<QXGameInstructTemplate> getGameInstructByType(std::int32_t type) {
  const auto& byType = StaticDataIndexes::current().instructByType();
  const auto found = byType.find(type);
  return found != byType.end() ? found->second : nullptr;
}

std::int32_t preferenceTradeOpenLvl() { return QXFormulaUtil::runFormulaInt("trave_open_level"); }

std::int32_t getUserCurrentChapter() {
  const std::vector<bool>& flags = QXSession::chapterTotalList();
  // Only the number of rows is used, so chapters are taken to be numbered from 1 up to that count.
  const std::size_t chapters = tables::allRows(&Registry::chapterLoader).size();
  for (std::size_t c = 1; c <= chapters; ++c) {
    // Each chapter owns two flags and the first of them is read: chapter 1 reads flag 0, chapter 2
    // flag 2, chapter 3 flag 4.
    const std::size_t flag = 2 * (c - 1);
    // A flag the list does not reach reads as not finished.
    if (flag >= flags.size() || !flags[flag]) return static_cast<std::int32_t>(c);
  }
  return 0;
}

std::vector<std::shared_ptr<QXIslandTemplate>> getOpenedIslandList(std::int32_t manorLvl) {
  return islandsUpTo(manorLvl);
}

std::vector<std::shared_ptr<QXIslandTemplate>> getOldIslandList(std::int32_t manorLvl) {
  // islandsUpTo includes its limit, so one level less leaves out exactly the islands that open at
  // manorLvl.
  return islandsUpTo(manorLvl - 1);
}

bool hasNewIslandOpen() {
  const IUserInfoSource* user = IUserInfoSource::current();
  if (user == nullptr) return false;
  // The sizes differ just when an island opens at the player's present level. With open_lvl 1, 5
  // and 9, level 5 compares 2 with 1 and gives true; level 6 compares 2 with 2 and gives false.
  return getOpenedIslandList(user->manorLvl()).size() != getOldIslandList(user->manorLvl()).size();
}

std::shared_ptr<QXIslandTemplate> newOpenIsland() {
  const IUserInfoSource* user = IUserInfoSource::current();
  if (user == nullptr) return nullptr;
  // If several islands open at this level, the first row wins.
  for (const auto& row : tables::allRows(&Registry::islandLoader))
    if (row->open_lvl == user->manorLvl()) return row;
  return nullptr;
}

std::shared_ptr<QXIslandTemplate> getIslandByName(std::string_view clipName) {
  for (const auto& row : tables::allRows(&Registry::islandLoader))
    if ("mc_scene_" + std::to_string(row->asset_id) == clipName) return row;
  return nullptr;
}

std::vector<std::string> getAllPreferenceNames() { return namesOf(&Registry::warriorPreferLoader); }

std::vector<std::string> getAllLootNames() { return namesOf(&Registry::lootLoader); }

std::vector<std::string> getTripEventAwardTypes() {
  std::vector<std::string> types = getAllPreferenceNames();
  // getLocalMessage returns an unknown key as the text, so these must match the message table's
  // spelling exactly.
  for (const char* key : {"gold", "silverCoin", "energy", "honorValue", "glodWishingCoin"})
    types.push_back(getLocalMessage(key));
  // getAllLootNames returns a temporary list that lives until the loop ends, so its strings can be
  // moved out.
  for (std::string& name : getAllLootNames()) types.push_back(std::move(name));
  return types;
}

QXPoolAwardData gainPoolAwardData(const QXPoolVowAwardTemplate& row, std::int32_t dicePoint) {
  QXPoolAwardData data;
  // Generic over the row type, because each table has its own; the row needs name and assets_id.
  // cls is set before the null test, so the kind is known even when the row is not found.
  const auto fill = [&data](std::string_view cls, const auto& found, std::string_view directory) {
    data.cls = std::string(cls);
    // An id its table lacks leaves the row, name and address null.
    if (!found) return;
    data.template_ = found;
    data.name = found->name;
    data.url = getDirectoryVersion(directory, static_cast<double>(found->assets_id), QXGlobaldef::ASSET_TYPE_GIF);
  };
  // Types 3 to 9 and 14 share the sundry table and differ only in the cls they report.
  const auto sundry = [&](std::string_view cls) {
    fill(cls, tables::lookup(&Registry::itemSundryInfoTemplateLoader, row.drop_id), QXGlobaldef::ITEM_ASSETS_ID);
  };
  switch (row.drop_type) {
    case 1:
      fill("Preference", tables::lookup(&Registry::warriorPreferLoader, row.drop_id), QXGlobaldef::ITEM_ASSETS_ID);
      break;
    case 2:
      fill("Soul", tables::lookup(&Registry::itemSoulInfoTemplateLoader, row.drop_id), QXGlobaldef::ITEM_ASSETS_ID);
      break;
    case 3:
      sundry("Sundry");
      break;
    case 4:
      sundry("silverCard");
      break;
    case 5:
      sundry("warriorCard");
      break;
    case 6:
      sundry("lootCard");
      break;
    case 7:
      sundry("perferenceCard");
      break;
    case 8:
      sundry("soulCard");
      break;
    case 9:
      sundry("princessFeelCard");
      break;
    case 14:
      sundry("summonCard");
      break;
    case 120:
      fill("Loot", tables::lookup(&Registry::lootLoader, row.drop_id), QXGlobaldef::DECORATION_ASSETS_ID);
      break;
    default:
      // cls, row, name and address stay unset here, but dicePoint and quality are still filled
      // below.
      LOGGER_ERROR("[QXAwardUtil.showMCAwardWithVow] Not Find SomeThing Type!");
      break;
  }
  data.dicePoint = dicePoint;
  // A quality of 0 takes the colour of quality 1.
  data.quality = gainTextFormatColor(row.quality == 0 ? 1 : row.quality);
  return data;
}

}  // namespace QXGlobalFunction
