/*
 * Holds the decisions behind the meeting screen as free functions without state of their own.
 * entriesFor turns records and template rows into tagged values, which the list and page later
 * read back through isMet and the two id readers. The gift functions work out button states, costs
 * and limits from a record, and the page and the popup apply the results to their skins.
 */
#include "features/warriors/screens/WarriorMeetingRules.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "data/QXFormulaUtil.h"
#include "enum/ItemConst.h"
#include "features/items/QXItemInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "features/warriors/QXWarriorInfo.h"
#include "runtime/numbers.h"
#include "templates/QXWarriorTemplate.h"

using runtime::amf::Value;

namespace WarriorMeetingRules {

namespace {

bool inTab(const QXWarriorTemplate& row, int tab) {
  const auto [a, b] = qualitiesOf(tab);
  const std::int32_t quality = row.quality;
  return row.isShow() && (quality == a || quality == b);
}

// The kind becomes the object's class name, which is what isMet compares to tell the two sorts of
// entry apart.
Value entry(std::string_view kind, const QXWarriorTemplate& row, runtime::amf::Fields fields) {
  fields.emplace_back("warrior_id", Value(row.warrior_id));
  fields.emplace_back("recruit_type", Value(row.recruit_type));
  fields.emplace_back("recruit_value", Value(row.recruit_value));
  fields.emplace_back("recruit_id", Value(row.recruit_id));
  return Value::object(std::move(fields), std::string(kind));
}

auto sortKey(const Value& e) {
  return std::make_tuple(e["recruit_type"].toInt(), e["recruit_value"].toInt(), e["recruit_id"].toInt());
}

}  // namespace

// Tab 0 gives 1 and 2, tab 1 gives 3 and 4, and tab 2 gives 5 and 6. A tab outside the range is
// clamped, so 7 also gives 5 and 6.
std::pair<std::int32_t, std::int32_t> qualitiesOf(int tab) {
  const int t = std::clamp(tab, 0, TAB_COUNT - 1);
  return {2 * t + 1, 2 * t + 2};
}

bool offersThirdTab(const Warriors& met) {
  return std::any_of(met.begin(), met.end(), [](const auto& w) {
    const auto row = w ? w->getTemplate() : nullptr;
    const std::int32_t quality = row ? static_cast<std::int32_t>(row->quality) : 0;
    return quality == 5 || quality == 6;
  });
}

Value metEntry(const QXWarriorInfo& warrior) {
  const auto row = warrior.getTemplate();
  if (!row) return Value::object({{"userWarriorID", Value(warrior.userWarriorID())}}, std::string(MET));
  return entry(MET, *row, {{"userWarriorID", Value(warrior.userWarriorID())}});
}

Value unmetEntry(const QXWarriorTemplate& row) { return entry(UNMET, row, {}); }

bool isMet(const Value& e) { return e.isObject() && e.className() == MET; }
std::int32_t warriorIdOf(const Value& e) { return e.isObject() ? e["warrior_id"].toInt() : 0; }
std::int32_t userWarriorIdOf(const Value& e) { return e.isObject() ? e["userWarriorID"].toInt() : 0; }

std::vector<Value> entriesFor(int tab, const Rows& rows, const Warriors& met) {
  std::vector<Value> out;
  std::vector<std::int32_t> metIds;
  for (const auto& w : met) {
    const auto row = w ? w->getTemplate() : nullptr;
    if (!row) continue;
    // The id is noted before the tab check, so a met kind is held back from the unmet rows
    // whatever its quality. Two records of one kind still give two entries.
    metIds.push_back(row->warrior_id);
    if (inTab(*row, tab)) out.push_back(metEntry(*w));
  }
  for (const auto& row : rows)
    if (row && inTab(*row, tab) && std::find(metIds.begin(), metIds.end(), row->warrior_id) == metIds.end())
      out.push_back(unmetEntry(*row));
  // The sort is stable, so entries with equal keys keep their order, met ones ahead of unmet ones.
  std::stable_sort(out.begin(), out.end(), [](const Value& a, const Value& b) { return sortKey(a) < sortKey(b); });
  return out;
}

std::int32_t goldGiftCost(std::int32_t goldGiftsGiven, std::int32_t quality) {
  return QXFormulaUtil::runFormulaInt("warrior_gift_money", {{"num", goldGiftsGiven}, {"quality", quality}});
}

// Reaching the threshold counts as full: with a threshold of 100, 100 is full and 99 is not. A
// record without a template is never full.
bool impressionFull(const QXWarriorInfo& warrior) {
  const auto row = warrior.getTemplate();
  return row && warrior.impression() >= row->impression_threshold;
}

GiftControls forMet(const QXWarriorInfo& warrior, std::int32_t cardsHeld, std::int32_t gold) {
  GiftControls c;
  const auto row = warrior.getTemplate();
  const bool full = impressionFull(warrior);
  c.silverEnabled = cardsHeld > 0 && !full;
  // The tip explains a lack of cards only; a full warrior has the button off without it.
  if (!c.silverEnabled && !full) c.silverTip = std::string(LACK_OF_GIFTS);
  c.goldCost = goldGiftCost(warrior.goldGiftCount, row ? static_cast<std::int32_t>(row->quality) : 0);
  // Gold equal to the cost is enough.
  c.goldEnabled = !full && gold >= c.goldCost;
  c.giftTip = "需要" + (row ? row->qualityChStr() : std::string());
  return c;
}

// Both buttons keep their disabled default, and the cost shown is that of a first gold gift.
GiftControls forUnmet(const QXWarriorTemplate& row) {
  GiftControls c;
  c.goldCost = goldGiftCost(0, row.quality);
  return c;
}

GiftControls forNothing() { return {}; }

std::int32_t cardsHeld(const QXWarriorInfo& warrior, const QXItemInfoManager* items) {
  const auto row = warrior.getTemplate();
  if (!row || items == nullptr) return 0;
  const auto card = items->getItemInfoByTemplateId(ItemConst::ITEM_TYPE_CARD, row->need_preference_id);
  return card ? card->num : 0;
}

// With 12 cards and an impression of 95 out of 100 the result is 5. An impression past the
// threshold gives a negative limit, and acceptsCount then refuses every count.
std::int32_t maxGiftCount(std::int32_t held, const QXWarriorInfo& warrior) {
  const auto row = warrior.getTemplate();
  const std::int32_t left = (row ? static_cast<std::int32_t>(row->impression_threshold) : 0) - warrior.impression();
  return std::min(held, left);
}

bool acceptsCount(std::string_view typed, std::int32_t maximum, std::int32_t& count) {
  count = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), count);
  // Empty text, trailing characters as in "12a" and numbers too big for 32 bits all become 0,
  // which the range test below refuses.
  if (error != std::errc() || end != typed.data() + typed.size()) count = 0;
  return count > 0 && count <= maximum;
}

}  // namespace WarriorMeetingRules
