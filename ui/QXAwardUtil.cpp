/*
 * Turns gift rows, wish-pool rows and reward cards into names, pictures and counts, and writes
 * them into numbered slots of a skin. Gift columns become a list of awards in a fixed order; the
 * bar functions then put award i into slot i and hide the slots left over. Several gifts are first
 * joined and merged by display name. Cards take a separate path, which splits them into plain
 * amounts and kinds backed by a template row. Template rows that cannot be found are logged and
 * skipped.
 */
#include "ui/QXAwardUtil.h"

#include <map>
#include <string>
#include <string_view>

#include "core/IUserInfoSource.h"
#include "core/QXGlobaldef.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/FormulaCall.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXToolTip.h"
#include "ui/QXToolTipManager.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiFunction.h"

using runtime::display::Group;
using runtime::display::TextBox;
namespace G = QXGlobalFunction;

namespace {

constexpr std::string_view kAwardWho = "[QXAwardUtil]";

// Builds the versioned path of a GIF picture; the overload below takes a numeric picture id as the
// file name.
std::string gif(std::string_view directory, std::string_view name) {
  return G::getDirectoryVersion(directory, name, QXGlobaldef::ASSET_TYPE_GIF);
}
std::string gif(std::string_view directory, std::int32_t assetsId) { return gif(directory, std::to_string(assetsId)); }

// An amount whose name, heading and picture are fixed texts of its kind.
void addAmount(std::vector<QXAwardItem>& list, std::int32_t column, std::string_view cls, std::string_view typeKey,
               std::string_view styleKey, std::string_view picture, std::shared_ptr<QXBaseTemplate> row = nullptr) {
  // Zero means the gift has no such award. A negative amount is not filtered out and becomes an
  // item.
  if (column == 0) return;
  list.push_back({G::getLocalMessage(typeKey), G::getLocalMessage(styleKey),
                  gif(QXGlobaldef::DEFAULT_ASSETS_ID, picture), static_cast<double>(column), std::move(row),
                  std::string(cls)});
}

void logMissingRow(std::string_view cls, std::int32_t id) {
  runtime::trace(runtime::LogLevel::Warn, std::string(kAwardWho) + " no row for the " + std::string(cls) + " award " +
                                              std::to_string(id) + "; skipped");
}

// One item per map entry whose row exists; `style` null takes the row's name.
template <class Row>
void addRows(std::vector<QXAwardItem>& list, const AwardMap& map,
             QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*table, std::string_view cls,
             const char* styleKey, std::string_view directory, bool skipIdZero) {
  for (const auto& pair : map.pairs()) {
    // For maps where id 0 stands for no award; the other maps look id 0 up like any other id.
    if (skipIdZero && pair.id == 0) continue;
    const auto row = tables::lookup(table, pair.id);
    if (!row) {
      logMissingRow(cls, pair.id);
      continue;
    }
    const std::string name = row->name.value_or("");
    // With a heading key, the items share that heading; with null, each item is announced under
    // its own name. A row without a name gives an empty one.
    list.push_back({name, styleKey != nullptr ? G::getLocalMessage(styleKey) : name, gif(directory, row->assets_id),
                    static_cast<double>(pair.count), row, std::string(cls)});
  }
}

// Falls back to level 0 while no user source is installed, so the silver formula can still be
// called.
std::int32_t manorLevel() {
  const IUserInfoSource* user = IUserInfoSource::current();
  return user != nullptr ? user->manorLvl() : 0;
}

// The slot parts of a bar, by index from 0 up to the number of slots less
// one (placeholder art may carry an unnamed background beside them).
template <class Fn>
void eachSlot(Group& bar, std::string_view prefix, Fn&& fn) {
  // The count of parts with the prefix sets the range of indexes: three parts are asked for as
  // prefix0, prefix1 and prefix2. The numbering must therefore start at 0 and have no gaps, or the
  // parts past the gap are not reached.
  const std::size_t count = static_cast<std::size_t>(QXUiFunction::countNamed(bar, prefix));
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = std::string(prefix) + std::to_string(i);
    auto* slot = QXUiFunction::skinChild<Group>(bar, name, kAwardWho);
    if (slot != nullptr) fn(*slot, i);
  }
}

void setAwardHtml(Group& part, std::string_view child, const std::string& html) {
  if (auto* box = QXUiFunction::skinChild<TextBox>(part, child, kAwardWho)) box->setHtmlText(html);
}
void setAwardText(Group& part, std::string_view child, const std::string& text) {
  if (auto* box = QXUiFunction::skinChild<TextBox>(part, child, kAwardWho)) box->setText(text);
}
// An empty path is passed on as well; removeMCAwardBar uses that to clear a slot.
void setPicture(Group& part, std::string_view child, const std::string& path) {
  if (auto* holder = QXUiFunction::skinChild<Group>(part, child, kAwardWho)) QXUiFunction::showPicture(*holder, path);
}

void fillSlot(Group& slot, const QXAwardItem& item, const std::string& nameHtml, const std::string& countText) {
  setPicture(slot, "loader_award_icon", item.source);
  setAwardHtml(slot, "txt_award_name", nameHtml);
  setAwardText(slot, "txt_award_times", countText);
  // Keeps the whole award on the slot, so that code holding only the slot can get at it.
  slot.setProperty(QXAwardUtil::SLOT_DATA, item);
}

}  // namespace

// The order of the steps here is the order of the awards, and so decides which slot of a bar each
// one gets.
std::vector<QXAwardItem> QXAwardUtil::getAwardContent(const QXGiftTemplate& gift) {
  using R = QXTemplateDataManager;
  std::vector<QXAwardItem> list;
  addAmount(list, gift.award_gift_gold, "Gold", "gold", "gold", "gold");
  if (gift.award_silver != 0) {
    // Held as a double because the formula's result may have a fraction.
    double silver = gift.award_silver;
    // Only the value 1 scales the silver, by manor level and base amount; otherwise the column
    // counts as it stands. A base of 0 never reaches the formula.
    if (gift.is_silver_change == 1)
      silver = moduleFormulas()("prize_silver", FormulaArgs{{"manor_lv", static_cast<double>(manorLevel())}, {"silver_num", static_cast<double>(gift.award_silver)}});
    list.push_back({G::getLocalMessage("silverCoin"), G::getLocalMessage("silverCoin"),
                    gif(QXGlobaldef::DEFAULT_ASSETS_ID, "silver"), silver, nullptr, "Silver"});
  }
  if (gift.award_loot_id != 0) {
    if (const auto loot = tables::lookup(&R::lootLoader, gift.award_loot_id)) {
      list.push_back({loot->name.value_or(""), G::getLocalMessage("prizeThing"),
                      gif(QXGlobaldef::DECORATION_ASSETS_ID, loot->assets_id), 1, loot, "Loot"});
    } else {
      logMissingRow("Loot", gift.award_loot_id);
    }
  }
  addRows(list, gift.preference, &R::warriorPreferLoader, "Preference", "enjoyThing", QXGlobaldef::ITEM_ASSETS_ID, true);
  if (gift.energy != 0) {
    // The energy item stands for the gift row itself.
    auto self = tables::lookup(&R::giftLoader, gift.id);
    // The lookup may find nothing; the energy award is then still added, with a null template.
    addAmount(list, gift.energy, "Energy", "energy", "energy", "energy", std::move(self));
  }
  addRows(list, gift.souls, &R::itemSoulInfoTemplateLoader, "Soul", "soul", QXGlobaldef::ITEM_ASSETS_ID, false);
  // The null key makes each sundry item its own heading, unlike the souls and preferences above.
  addRows(list, gift.sundry, &R::itemSundryInfoTemplateLoader, "Sundry", nullptr, QXGlobaldef::ITEM_ASSETS_ID, false);
  addAmount(list, gift.award_crystal_exp, "CrystalExp", "expBallExp", "expBall", "crystalExp");
  addAmount(list, gift.wish_golden_count, "WishGoldenCount", "glodWishingCoin", "wishingCoin", "wishGoldenCount");
  addAmount(list, gift.wish_silvery_count, "WishSilveryCount", "silverWishingCoin", "wishingCoin", "wishSilveryCount");
  addAmount(list, gift.honour_point, "Honour", "honorValue", "honorValue", "honour");
  addAmount(list, gift.flower, "Flower", "flowerValue", "flowerValue", "flower");
  if (gift.equipment_id != 0) {
    if (const auto equip = tables::lookup(&R::equipmentInfoLoader, gift.equipment_id)) {
      // Unlike a loot award, an equipment award carries no template row, although the row was
      // found.
      list.push_back({equip->name.value_or(""), G::getLocalMessage("equip"),
                      gif(QXGlobaldef::EQUIPMENT_ASSETS_ID, equip->assets_id), 1, nullptr, "Equip"});
    } else {
      logMissingRow("Equip", gift.equipment_id);
    }
  }
  addAmount(list, gift.equipment_fragment, "Piece", "equipmentFragment", "equipmentFragment", "piece");
  return list;
}

std::optional<std::vector<QXAwardItem>> QXAwardUtil::showMCAwardBar(Group* bar, const QXGiftTemplate* gift) {
  // No gift gives nullopt and leaves the bar untouched, which differs from a gift without awards:
  // that one gives an empty list and hides the slots.
  if (gift == nullptr) return std::nullopt;
  auto items = getAwardContent(*gift);
  // The list can be had without drawing anything by passing a null bar.
  if (bar == nullptr) return items;
  eachSlot(*bar, "mc_award_", [&](Group& slot, std::size_t i) {
    slot.setMouseChildren(false);
    // A slot hidden by an earlier, shorter gift has to be shown again before it is filled.
    slot.setVisible(true);
    // With five slots and three awards, slots 3 and 4 are hidden. With more awards than slots, the
    // surplus is not drawn but still returned.
    if (i >= items.size()) {
      slot.setVisible(false);
      return;
    }
    const QXAwardItem& item = items[i];
    fillSlot(slot, item, "<b><font color=\"#715433\" size=\"14\">" + item.type + "</font></b>",
             "× " + runtime::numberToText(item.count));
  });
  return items;
}

// Clears only the pictures; the texts, the visibility and the award kept on each slot stay as they
// were.
void QXAwardUtil::removeMCAwardBar(Group* bar) {
  if (bar == nullptr) return;
  eachSlot(*bar, "mc_award_", [](Group& slot, std::size_t) {
    slot.setMouseChildren(false);
    setPicture(slot, "loader_award_icon", "");
  });
}

std::vector<QXAwardItem> QXAwardUtil::showMCAwardWithGifts(Group* bar, const std::vector<std::int32_t>& giftIds,
                                                           const PreferenceStack* stack) {
  std::vector<QXAwardItem> joined;
  // An id listed twice adds its awards twice, and the merge below sums them.
  for (const std::int32_t id : giftIds) {
    const auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, id);
    if (!gift) {
      logMissingRow("gift", id);
      continue;
    }
    for (auto& award : getAwardContent(*gift)) joined.push_back(std::move(award));
  }
  // The extra preference joins before the merge, so it adds to a gift award of the same name.
  if (stack != nullptr && stack->row) {
    const auto& row = stack->row;
    joined.push_back({row->name.value_or(""), G::getLocalMessage("enjoyThing"),
                      gif(QXGlobaldef::ITEM_ASSETS_ID, row->assets_id), static_cast<double>(stack->num), row,
                      "Preference"});
  }
  // Equal names merge into one award: its count is the sum, its other fields
  // those of the last. The trip-event names lead, in their order; every other
  // award follows in the order it first appears, so no kind is dropped.
  std::vector<std::string> order = G::getTripEventAwardTypes();
  // Maps each display name to its place in `order`. The two grow together: a new name gets the
  // current size as its rank and is then appended at that very index.
  std::map<std::string, std::size_t, std::less<>> rank;
  for (std::size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], i);
  for (const auto& award : joined)
    if (rank.emplace(award.type, order.size()).second) order.push_back(award.type);
  // One place per name. Trip-event names that no award uses stay empty and are left out of the
  // result.
  std::vector<std::optional<QXAwardItem>> merged(order.size());
  for (const auto& award : joined) {
    // The loop above gave every joined award's name a rank, so `at` finds it.
    auto& slot = merged[rank.at(award.type)];
    // The sum is taken before the slot is overwritten: counts of 100 and then 50 under one name
    // leave the second award with count 150.
    const double sum = (slot ? slot->count : 0) + award.count;
    slot = award;
    slot->count = sum;
  }
  std::vector<QXAwardItem> items;
  for (auto& m : merged)
    if (m) items.push_back(std::move(*m));

  if (bar != nullptr) {
    eachSlot(*bar, "mc_award_", [&](Group& slot, std::size_t i) {
      slot.setMouseChildren(false);
      if (i >= items.size()) {
        slot.setVisible(false);
        return;
      }
      const QXAwardItem& award = items[i];
      // The bar shows whole units, while the returned award keeps its fraction. A count of 3 reads
      // "× 3"; a negative one, such as -2, is shown without the times sign.
      const std::int32_t count = runtime::cutInt32(award.count);
      fillSlot(slot, award, "<b><font color=\"#7f623f\">" + award.type + "</font></b>",
               count >= 0 ? "× " + std::to_string(count) : std::to_string(count));
    });
  }
  return items;
}

void QXAwardUtil::showMCAwardWithVow(Group* list, const std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>* rows) {
  if (list == nullptr) return;
  const auto& items = QXUiContext::current().playerItems;
  // Without an item source the points are 0, and the rows are still drawn with that number.
  const std::int32_t points = items ? items->princessWishCount() : 0;
  eachSlot(*list, "mc_list_item_", [&](Group& row, std::size_t i) {
    row.setMouseChildren(false);
    row.setVisible(true);
    // A null row hides its own slot and does not move the later ones up, so slot i stays tied to
    // row i.
    if (rows == nullptr || i >= rows->size() || !(*rows)[i]) {
      row.setVisible(false);
      return;
    }
    const QXPoolAwardData data = G::gainPoolAwardData(*(*rows)[i], points);
    row.setProperty(SLOT_DATA, data);
    setPicture(row, "mc_loader", data.url.value_or(""));
    // `quality` is used directly as the font colour, with a default where the data has none.
    setAwardHtml(row, "txt_award_name",
                 "<font color=\"" + data.quality.value_or("#7f623f") + "\">" + data.name.value_or("") + "</font>");
    setAwardText(row, "txt_num", "x" + std::to_string(points));
  });
}

// Gives the same pool data as the vow list, without drawing. Null rows are dropped here, so after
// one of them an index in the result is lower than its index in `rows`. A null list gives nullopt,
// an empty one an empty list.
std::optional<std::vector<QXPoolAwardData>> QXAwardUtil::showVowAwardToolTips(
    const std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>* rows) {
  if (rows == nullptr) return std::nullopt;
  const auto& items = QXUiContext::current().playerItems;
  const std::int32_t points = items ? items->princessWishCount() : 0;
  std::vector<QXPoolAwardData> out;
  for (const auto& row : *rows)
    if (row) out.push_back(G::gainPoolAwardData(*row, points));
  return out;
}

QXRewardCardInfo QXAwardUtil::parseCard(const runtime::amf::Value& object) { return QXRewardCardInfo::fromValue(object); }

std::vector<QXRewardCardInfo> QXAwardUtil::parseCards(const runtime::amf::Value& array) {
  std::vector<QXRewardCardInfo> cards;
  for (std::size_t i = 0; i < array.size(); ++i) cards.push_back(parseCard(array[i]));
  return cards;
}

// Returns the first card with that id. The pointer refers into `cards` and holds only as long as
// that vector lives and is not changed.
const QXRewardCardInfo* QXAwardUtil::getCardInfoById(std::int32_t id, const std::vector<QXRewardCardInfo>& cards) {
  for (const auto& card : cards)
    if (card.id == id) return &card;
  return nullptr;
}

namespace {

// An amount card's message key and picture name; none for other kinds.
std::optional<std::pair<const char*, const char*>> amountKind(std::int32_t ct) {
  // The first text is the message key, the second the picture name; they differ for silver, honour
  // and flower.
  switch (ct) {
    case QXRewardCardInfo::GOLD: return std::pair{"gold", "gold"};
    case QXRewardCardInfo::SILVER: return std::pair{"silverCoin", "silver"};
    case QXRewardCardInfo::HONOUR_POINT: return std::pair{"honorValue", "honour"};
    case QXRewardCardInfo::FLOWER: return std::pair{"flowerValue", "flower"};
    default: return std::nullopt;
  }
}

// A row card's picture directory, heading key, name and picture id.
struct RowCard {
  std::string_view directory;
  // Points at string literals given in rowCard, so it needs no owner; name is a copy of the row's
  // text.
  const char* headingKey;
  std::string name;
  std::int32_t assetsId;
};

std::optional<RowCard> rowCard(const QXRewardCardInfo& card) {
  // Generic because the three getters return different row types that share the fields name and
  // assets_id. A card whose row is missing is logged and gives nullopt, just like a kind that has
  // no row.
  const auto make = [&](const auto& row, std::string_view directory, const char* key) -> std::optional<RowCard> {
    if (!row) {
      logMissingRow("card", card.value);
      return std::nullopt;
    }
    return RowCard{directory, key, row->name.value_or(""), row->assets_id};
  };
  switch (card.ct) {
    case QXRewardCardInfo::LOOT: return make(card.getLoot(), QXGlobaldef::DECORATION_ASSETS_ID, "prizeThing");
    case QXRewardCardInfo::PREFERENCE: return make(card.getPreference(), QXGlobaldef::ITEM_ASSETS_ID, "enjoyThing");
    case QXRewardCardInfo::WARRIOR_PRESENTS:
      return make(card.getWarriorPresents(), QXGlobaldef::ITEM_ASSETS_ID, "warriorGift");
    default: return std::nullopt;
  }
}

}  // namespace

// Announces an amount with its value appended to the name, so that a value of 50 ends in "50"; a
// row card is announced as a single piece. A card that is neither, or whose row is missing, shows
// no message.
void QXAwardUtil::setRewardInfo(const QXRewardCardInfo& card) {
  if (const auto amount = amountKind(card.ct)) {
    const std::string text = G::getLocalMessage(amount->first);
    QXFadeMsgTip::normalAwardMsg(gif(QXGlobaldef::DEFAULT_ASSETS_ID, amount->second), text,
                                 text + std::to_string(card.value));
    return;
  }
  if (const auto row = rowCard(card))
    QXFadeMsgTip::normalAwardMsg(gif(row->directory, row->assetsId), G::getLocalMessage(row->headingKey),
                                 row->name + "×1");
}

void QXAwardUtil::showCardsInfo(const QXRewardCardInfo& card, TextBox* nameField, Group* holder, TextBox* countField) {
  std::optional<std::pair<const char*, const char*>> amount;
  // Flower cards are kept out of the amounts here, though setRewardInfo announces them. rowCard
  // does not know them either, so they reach the bare return below.
  if (card.ct != QXRewardCardInfo::FLOWER) amount = amountKind(card.ct);
  std::string name, picture, count;
  if (amount) {
    name = G::getLocalMessage(amount->first);
    picture = gif(QXGlobaldef::DEFAULT_ASSETS_ID, amount->second);
    count = std::to_string(card.value);
  } else if (const auto row = rowCard(card)) {
    name = row->name;
    picture = gif(row->directory, row->assetsId);
    count = "1";
  } else {
    // Leaves the fields and the picture as they were instead of clearing them.
    return;
  }
  // Each target is optional; a caller passes null for a part its skin does not have.
  if (nameField != nullptr) nameField->setText(name);
  if (holder != nullptr) QXUiFunction::showPicture(*holder, picture);
  if (countField != nullptr) countField->setText(count);
}

// Amounts get a plain text tip with their name. For the others the getters decide, not the card's
// kind number: loot is asked first, then preference, and if both return nothing no tip is shown.
void QXAwardUtil::showCardsTips(const QXRewardCardInfo& card) {
  if (const auto amount = amountKind(card.ct)) {
    QXToolTip::showTextTip({G::getLocalMessage(amount->first)}, false);
  } else if (const auto loot = card.getLoot()) {
    QXToolTipManager::showLootBaseTip(*loot);
  } else if (const auto preference = card.getPreference()) {
    QXToolTipManager::showPreferenceTip(preference.get());
  }
}
