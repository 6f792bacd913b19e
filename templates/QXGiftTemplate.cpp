/*
 * Turns one gift row into the list of entries shown to the player. endFill parses the three award
 * strings into maps, and getAwardContent reads those maps beside the number columns, so item
 * awards appear only after endFill has run. Amounts go through addAmount and items through
 * addItems; both append to the same list, so the order of the statements is the order on screen.
 * The columns equipment_id, equipment_fragment, player_exp and decoration add no entry.
 */
#include "templates/QXGiftTemplate.h"

#include <string_view>

#include "core/IUserInfoSource.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/RegistryLookup.h"

namespace {

constexpr const char* kCoinColor = "#704514";

std::optional<std::string> gifUrl(std::string_view directory, std::string_view name, const GiftAwardEnv&) {
  return tables::pictureUrl(directory, name, QXGlobaldef::ASSET_TYPE_GIF);
}

// An amount of a currency or counter, shown under its message-named kind.
void addAmount(std::vector<GiftAwardEntry>& list, double count, std::string_view typeKey, std::string_view styleKey,
               std::string_view asset, const char* color, const GiftAwardEnv& env) {
  // typeKey names the exact kind and styleKey its label, which kinds may share: both wishing coins
  // pass "wishingCoin" as style.
  list.push_back(GiftAwardEntry{tables::localMessage(typeKey), tables::localMessage(styleKey),
                                gifUrl(QXGlobaldef::DEFAULT_ASSETS_ID, asset, env), count, std::string(color)});
}

// table points to a loader member of the registry, so one function serves several item tables. Row
// needs name and assets_id, and color is called with the found row.
template <class Row, class Color>
void addItems(std::vector<GiftAwardEntry>& list, const AwardMap& items,
              QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*table, std::string_view styleKey, Color color,
              const GiftAwardEnv& env) {
  // Unlike the amounts, a pair's count is not tested for 0 here.
  for (const auto& pair : items.pairs()) {
    const auto row = tables::lookup(table, pair.id);
    if (!row) continue;  // an id without its row (such as the 0 of a trailing ",") shows nothing
    list.push_back(GiftAwardEntry{row->name, tables::localMessage(styleKey),
                                  gifUrl(QXGlobaldef::ITEM_ASSETS_ID, std::to_string(row->assets_id), env),
                                  static_cast<double>(pair.count), color(*row)});
  }
}

std::int32_t manorLvlOf(const GiftAwardEnv& env) {
  // The test is for presence, not value, so a given level of 0 is used and the player is not
  // asked.
  if (env.manorLvl) return *env.manorLvl;
  const IUserInfoSource* player = IUserInfoSource::current();
  return player ? player->manorLvl() : 0;
}

}  // namespace

void QXGiftTemplate::endFill() {
  preference = AwardMap::parse(award_preference);
  souls = AwardMap::parse(award_souls);
  sundry = AwardMap::parse(award_sundry);
}

std::vector<GiftAwardEntry> QXGiftTemplate::getAwardContent(const GiftAwardEnv& env) const {
  std::vector<GiftAwardEntry> list;
  if (award_gift_gold != 0) addAmount(list, award_gift_gold, "gold", "gold", "gold", kCoinColor, env);
  if (award_silver != 0) {
    double silver = award_silver;
    // Only the value 1 sends award_silver through the formula, together with the manor level;
    // otherwise the column is shown as it is. The zero test above looks at the column, so a
    // formula result of 0 is still listed.
    if (is_silver_change == 1) {
      silver = env.runFormula("prize_silver", FormulaArgs{{"manor_lv", manorLvlOf(env)}, {"silver_num", award_silver}});
    }
    addAmount(list, silver, "silverCoin", "silverCoin", "silver", kCoinColor, env);
  }
  if (award_loot_id != 0) {
    // The column holds a single loot id without a count, hence the fixed 1 below. An id without a
    // row adds nothing, as in addItems.
    if (const auto loot = tables::lookup(&QXTemplateDataManager::lootLoader, award_loot_id)) {
      list.push_back(GiftAwardEntry{loot->name, tables::localMessage("prizeThing"),
                                    gifUrl(QXGlobaldef::DECORATION_ASSETS_ID, std::to_string(loot->assets_id), env), 1,
                                    std::string("#7f623f")});
    }
  }
  addItems(
      list, preference, &QXTemplateDataManager::warriorPreferLoader, "enjoyThing",
      [](const QXWarriorPreferTemplate& row) { return std::optional<std::string>(row.qualityColorString()); }, env);
  if (energy != 0) addAmount(list, energy, "energy", "energy", "energy", kCoinColor, env);
  // An empty std::function throws when called, so env.soulColor is tested first and the game's own
  // colour is the fallback. The sundry call below does the same with gainColor.
  addItems(
      list, souls, &QXTemplateDataManager::itemSoulInfoTemplateLoader, "soul",
      [&](const QXItemSoulInfoTemplate& row) { return env.soulColor ? env.soulColor(row.quality) : QXGlobalFunction::SoulTextFormatColor(row.quality); },
      env);
  addItems(
      list, sundry, &QXTemplateDataManager::itemSundryInfoTemplateLoader, "props",
      [&](const QXItemSundryInfoTemplate& row) { return env.gainColor ? env.gainColor(row.quality) : QXGlobalFunction::gainTextFormatColor(row.quality); },
      env);
  if (award_crystal_exp != 0)
    addAmount(list, award_crystal_exp, "expBallExp", "expBall", "crystalExp", kCoinColor, env);
  if (wish_golden_count != 0) {
    addAmount(list, wish_golden_count, "glodWishingCoin", "wishingCoin", "wishGoldenCount", "#983dcc", env);
  }
  if (wish_silvery_count != 0) {
    addAmount(list, wish_silvery_count, "silverWishingCoin", "wishingCoin", "wishSilveryCount", "#4c8a23", env);
  }
  if (honour_point != 0) addAmount(list, honour_point, "honorValue", "honorValue", "honour", "#4c8a23", env);
  if (flower != 0) addAmount(list, flower, "flowerValue", "flowerValue", "flower", kCoinColor, env);
  return list;
}
