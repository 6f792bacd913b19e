/*
 * Answers the six item requests by working on copies of the account's lists and storing them back
 * only when the request has passed its checks. Stack changes go through take, which refuses to go
 * below zero and gives both the new list and the wire entry for the answer. A gain is then added
 * to that same list, so cost and gain are stored together. No refusal comes after a write to the
 * state, so a refused request leaves the account as it was. The content's rows come from a shared,
 * read-only book that addHandlers binds to each handler.
 */
#include "tools/devserver/ItemUse.h"

#include <algorithm>
#include <optional>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;

namespace itemuse {

namespace {

// Item types, matched against a stack's type or the type of a sale request. The next line's
// numbers are card kinds, matched against the type of a card row; the two sets must not be mixed.
constexpr std::int32_t kPreference = 1, kSoul = 2, kCard = 104, kEquipment = 105;
constexpr std::int32_t kExpCard = 3, kSilverCard = 4, kWarriorCard = 5, kPrincessCard = 9, kEnergyCard = 10,
                       kGiftCard = 16;
constexpr std::int32_t kSoulsPerMerge = 3, kCardsPerMerge = 4;

// Gives a copy, so changes reach the account only through state.set. A missing or non-array value
// counts as an empty list.
json listOf(const AccountState& state, const std::string& key) {
  json list = state.get(key);
  return list.is_array() ? list : json::array();
}

amf::Value wire(const json& value) { return scenarioValue(value, 0); }

// The state's stack of (TYPE, ITEM_ID), made with count 0 when missing.
json& stackOf(json& stacks, std::int32_t type, std::int32_t itemId) {
  for (json& stack : stacks)
    if (intOf(stack["type"]) == type && intOf(stack["itemId"]) == itemId) return stack;
  // One above the highest id held: ids 1 and 4 give 5, an empty list gives 1. The push below may
  // move the elements, so references to other stacks of the list must not be used after a call.
  std::int32_t next = 1;
  for (const json& stack : stacks) next = std::max(next, intOf(stack["id"]) + 1);
  stacks.push_back({{"id", next}, {"num", 0}, {"type", type}, {"itemId", itemId}});
  return stacks.back();
}

// A stack's wire entry after a change of DELTA.
amf::Value changed(const json& stack, std::int32_t delta) {
  // Works on a copy so that addNum goes out on the wire but is not kept in the state. The count
  // must already be updated: 7 held and 3 taken gives num 4 with addNum -3.
  json entry = stack;
  entry["addNum"] = delta;
  return wire(entry);
}

// The stacks of the state with (TYPE, ITEM_ID) changed by DELTA; none when that
// would take more than is held.
struct Change {
  // The whole list with the change applied, not just the one stack; a caller may add a gain to it
  // before storing it.
  json stacks;
  amf::Value entry;
};
// The state is only read here; the caller must store the stacks for the change to last.
std::optional<Change> take(const AccountState& state, std::int32_t type, std::int32_t itemId, std::int32_t delta) {
  Change change{listOf(state, "items"), amf::Value()};
  json& stack = stackOf(change.stacks, type, itemId);
  const std::int32_t now = intOf(stack["num"]) + delta;
  // A stack that was missing starts at 0, so taking from it ends here too. With 5 held, a delta of
  // -6 gives -1 and is refused, while -5 leaves a stack with count 0 in the list.
  if (now < 0) return std::nullopt;
  stack["num"] = now;
  change.entry = changed(stack, delta);
  return change;
}

// Also the answer for a count below 1, so the count in the log may be zero or negative.
HandlerAnswer notHeld(std::int32_t count, std::int32_t itemId) {
  return HandlerAnswer::refusal(COUNT_NOT_HELD, "count " + std::to_string(count) + " of " + std::to_string(itemId) +
                                                    " not held");
}

HandlerAnswer mergeSoul(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  const std::int32_t soulId = request["itemId"].toInt(), merges = request["num"].toInt();
  const auto soul = book.souls.find(soulId);
  if (soul == book.souls.end() || merges < 1) return HandlerAnswer::refusal(NOT_USABLE, "no soul merge of " + std::to_string(soulId));
  // The next soul is found by its row, same type and quality one higher, not by its id.
  const auto next = std::find_if(book.souls.begin(), book.souls.end(), [&](const auto& row) {
    return row.second.type == soul->second.type && row.second.quality == soul->second.quality + 1;
  });
  if (next == book.souls.end()) return HandlerAnswer::refusal(NO_NEXT, "soul " + std::to_string(soulId) + " at its top");
  auto reduced = take(state, kSoul, soulId, -kSoulsPerMerge * merges);
  if (!reduced) return notHeld(kSoulsPerMerge * merges, soulId);
  // This may append to the list and move its elements. The reduced entry was already built by
  // take, so it stays valid.
  json& added = stackOf(reduced->stacks, kSoul, next->first);
  added["num"] = intOf(added["num"]) + merges;
  const amf::Value addSoul = changed(added, merges);
  state.set("items", reduced->stacks);
  return HandlerAnswer::answer(ok(amf::Value::object({{"reduceSoul", reduced->entry}, {"addSoul", addSoul}})));
}

// The effect of COUNT cards of ROW on the state, into BODY; a refusal when there is none.
std::optional<HandlerAnswer> applyCard(AccountState& state, const items::ItemBook& book, const items::ItemBook::Card& row,
                                       std::int32_t count, amf::Value& body) {
  switch (row.type) {
    case kExpCard: {
      const std::int32_t exp = state.getInt("crystalExp"), ceiling = state.getInt("crystalExpCeiling");
      if (exp >= ceiling) return HandlerAnswer::refusal(AT_CEILING, "crystal experience at its ceiling");
      // The count is multiplied in 64 bits and the result cut to the room left. With manor level
      // 3, effect 50 and 2 cards, 300 is wanted; at 900 of 1000 only 100 is added. The subtraction
      // is positive because a full crystal was refused above.
      const std::int64_t wanted = std::int64_t{cardExp(state.getInt("manorLvl"), row.effect)} * count;
      const auto added = static_cast<std::int32_t>(std::min<std::int64_t>(wanted, ceiling - exp));
      state.set("crystalExp", exp + added);
      body.set("addExp", added);
      body.set("crystalExp", exp + added);
      return std::nullopt;
    }
    case kSilverCard: {
      const std::int32_t added = row.effect * count;
      state.set("silver", state.getInt("silver") + added);
      body.set("addSilver", added);
      body.set("silver", state.getInt("silver"));
      return std::nullopt;
    }
    case kEnergyCard: {
      const std::int32_t added = row.effect * count;
      state.set("energy", state.getInt("energy") + added);
      body.set("addEnergy", added);
      body.set("energy", state.getInt("energy"));
      // Sent as it stands; using a card does not change it.
      body.set("energyRecoveryTime", state.getInt("energyRecoveryTime"));
      return std::nullopt;
    }
    case kPrincessCard: {
      json princesses = listOf(state, "princess");
      amf::Value up = amf::Value::array();
      // Each princess gets the full amount, it is not shared out: effect 10 with 2 cards adds 20
      // to each. Levels stay as they are, hence the deltaLevel of 0.
      for (json& princess : princesses) {
        const std::int32_t add = row.effect * count;
        princess["impression"] = intOf(princess["impression"]) + add;
        up.push(amf::Value::object({{"princessId", intOf(princess["princessId"])},
                                    {"exp", intOf(princess["impression"])},
                                    {"lvl", intOf(princess["lvl"])},
                                    {"add", add},
                                    {"deltaLevel", 0}}));
      }
      state.set("princess", princesses);
      body.set("princessUp", up);
      return std::nullopt;
    }
    case kWarriorCard: {
      json warriors = listOf(state, "warriors");
      // For this kind the row's effect is a warrior id, not an amount.
      const auto threshold = book.impressionThresholds.find(row.effect);
      const auto held = std::find_if(warriors.begin(), warriors.end(),
                                     [&](const json& w) { return intOf(w["warriorId"]) == row.effect; });
      if (held == warriors.end() || threshold == book.impressionThresholds.end())
        return HandlerAnswer::refusal(NOT_USABLE, "warrior " + std::to_string(row.effect) + " not held");
      // A warrior at or above the threshold is refused, so the card is not spent and the
      // impression is never lowered.
      if (intOf((*held)["impression"]) >= threshold->second)
        return HandlerAnswer::refusal(NOT_USABLE, "warrior " + std::to_string(row.effect) + " already won over");
      (*held)["impression"] = threshold->second;
      state.set("warriors", warriors);
      body.set("meetWarrior", row.effect);
      return std::nullopt;
    }
    default: return HandlerAnswer::refusal(NOT_USABLE, "card kind " + std::to_string(row.type) + " is not used here");
  }
}

HandlerAnswer useItems(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  const std::int32_t itemId = request["itemId"].toInt(), count = request["useNum"].toInt();
  const auto row = book.cards.find(itemId);
  if (row == book.cards.end()) return HandlerAnswer::refusal(NOT_USABLE, "no card " + std::to_string(itemId));
  // Must come before take: a count of -2 would be negated there and add two cards.
  if (count < 1) return notHeld(count, itemId);
  auto used = take(state, kCard, itemId, -count);
  if (!used) return notHeld(count, itemId);
  amf::Value body = amf::Value::object();
  // The cards are taken in a copy first, so too few cards stop the request before any effect. A
  // refused effect returns before the copy is stored, and the cards stay.
  if (auto refused = applyCard(state, book, row->second, count, body)) return std::move(*refused);
  state.set("items", used->stacks);
  body.set("updateItems", amf::Value::array({used->entry}));
  return HandlerAnswer::answer(ok(std::move(body)));
}

HandlerAnswer sellItems(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  const std::int32_t itemId = request["itemId"].toInt(), count = request["num"].toInt(), type = request["type"].toInt();
  std::int32_t silver = 0;
  amf::Value body = amf::Value::object({{"type", type}});
  // For equipment itemId is the piece's own userEquipmentId, and the request's count is not used:
  // one piece goes per request.
  if (type == kEquipment) {
    json pieces = listOf(state, "equipments");
    const auto piece = std::find_if(pieces.begin(), pieces.end(),
                                    [&](const json& p) { return intOf(p["userEquipmentId"]) == itemId; });
    if (piece == pieces.end()) return notHeld(1, itemId);
    if (intOf((*piece)["equipWarriorId"]) != 0) return HandlerAnswer::refusal(WORN, "the piece is worn");
    // The price hangs on the content's equipmentId, not on the piece's own id. A piece without a
    // price row is still sold, for 0 silver.
    const auto price = book.equipmentPrices.find(intOf((*piece)["equipmentId"]));
    silver = price == book.equipmentPrices.end() ? 0 : price->second;
    pieces.erase(piece);
    state.set("equipments", pieces);
    body.set("id", itemId);
  } else {
    std::int32_t price = 0;
    // The row must exist under the type the request names, so the same id sent with another type
    // finds another price or is refused.
    if (type == kCard && book.cards.contains(itemId)) price = book.cards.at(itemId).sellPrice;
    else if (type == kSoul && book.souls.contains(itemId)) price = book.souls.at(itemId).sellPrice;
    else if (type == kPreference && book.preferencePrices.contains(itemId)) price = book.preferencePrices.at(itemId);
    else return HandlerAnswer::refusal(NOT_USABLE, "nothing to sell as " + std::to_string(itemId));
    if (count < 1) return notHeld(count, itemId);
    auto sold = take(state, type, itemId, -count);
    if (!sold) return notHeld(count, itemId);
    state.set("items", sold->stacks);
    silver = price * count;
    body.set("updateItems", amf::Value::array({sold->entry}));
  }
  // Shared by both branches, which have already stored their reduced list. Three items at a price
  // of 20 add 60.
  state.set("silver", state.getInt("silver") + silver);
  body.set("silver", state.getInt("silver"));
  body.set("addSilver", silver);
  return HandlerAnswer::answer(ok(std::move(body)));
}

HandlerAnswer mergeFragments(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  const std::int32_t preferenceId = request["warrior_frag_id"].toInt();
  const auto threshold = book.preferenceThresholds.find(preferenceId);
  if (threshold == book.preferenceThresholds.end()) return HandlerAnswer::refusal(NOT_USABLE, "no preference " + std::to_string(preferenceId));
  // Throws when the id has a threshold but no quality, so the book must hold both for the same
  // ids.
  const std::int32_t quality = book.preferenceQualities.at(preferenceId);
  // The first warrior card of that quality in the book's order is the one given.
  const auto card = std::find_if(book.cards.begin(), book.cards.end(), [&](const auto& row) {
    return row.second.type == kWarriorCard && row.second.quality == quality;
  });
  if (card == book.cards.end()) return HandlerAnswer::refusal(NO_NEXT, "no warrior card of quality " + std::to_string(quality));
  // The cost is the threshold itself: with 30, a player holding 29 is refused and one holding 45
  // keeps 15.
  auto taken = take(state, kPreference, preferenceId, -threshold->second);
  if (!taken) return notHeld(threshold->second, preferenceId);
  json& gained = stackOf(taken->stacks, kCard, card->first);
  gained["num"] = intOf(gained["num"]) + 1;
  const amf::Value gainedEntry = changed(gained, 1);
  state.set("items", taken->stacks);
  return HandlerAnswer::answer(ok(amf::Value::object({{"updateItems", amf::Value::array({taken->entry, gainedEntry})}})));
}

HandlerAnswer mergeGiftCards(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  const std::int32_t cardId = request["source_card_id"].toInt(), merges = request["integ_count"].toInt();
  const auto row = book.cards.find(cardId);
  if (row == book.cards.end() || row->second.type != kGiftCard || merges < 1)
    return HandlerAnswer::refusal(NOT_USABLE, "no gift card merge of " + std::to_string(cardId));
  // The next card is the one with the following id, so the order of ids in the content decides
  // what a merge gives.
  if (!book.cards.contains(cardId + 1)) return HandlerAnswer::refusal(NO_NEXT, "no card after " + std::to_string(cardId));
  // Silver and cards are both checked before either is stored. Three merges at quality 2 cost 6000
  // silver and 12 cards and give 3 cards.
  const std::int32_t cost = giftMergeSilver(row->second.quality, merges);
  if (state.getInt("silver") < cost) return HandlerAnswer::refusal(SILVER_SHORT, "silver short of " + std::to_string(cost));
  auto taken = take(state, kCard, cardId, -kCardsPerMerge * merges);
  if (!taken) return notHeld(kCardsPerMerge * merges, cardId);
  json& gained = stackOf(taken->stacks, kCard, cardId + 1);
  gained["num"] = intOf(gained["num"]) + merges;
  const amf::Value gainedEntry = changed(gained, merges);
  state.set("items", taken->stacks);
  state.set("silver", state.getInt("silver") - cost);
  return HandlerAnswer::answer(ok(amf::Value::object(
      {{"silver", state.getInt("silver")}, {"updateItems", amf::Value::array({taken->entry, gainedEntry})}})));
}

HandlerAnswer decompose(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  const std::int32_t cardId = request["itemId"].toInt(), count = request["useNum"].toInt();
  const auto row = book.cards.find(cardId);
  if (row == book.cards.end() || row->second.type != kWarriorCard)
    return HandlerAnswer::refusal(NOT_USABLE, "no warrior card " + std::to_string(cardId));
  if (count < 1) return notHeld(count, cardId);
  auto taken = take(state, kCard, cardId, -count);
  if (!taken) return notHeld(count, cardId);
  // Two cards of quality 3 give 5 * 3 * 2 = 30 pieces.
  const std::int32_t pieces = warriorSplit(row->second.quality) * count;
  state.set("items", taken->stacks);
  state.set("warriorPatch", state.getInt("warriorPatch") + pieces);
  return HandlerAnswer::answer(ok(amf::Value::object({{"warriorPatch", state.getInt("warriorPatch")},
                                                      {"addPatch", pieces},
                                                      {"updateItems", amf::Value::array({taken->entry})}})));
}

}  // namespace

std::int32_t cardExp(std::int32_t manorLv, std::int32_t effectValue) { return effectValue * manorLv; }
std::int32_t giftMergeSilver(std::int32_t quality, std::int32_t merges) { return 1000 * quality * merges; }
std::int32_t warriorSplit(std::int32_t quality) { return 5 * quality; }

void addHandlers(HandlerTable& table, std::shared_ptr<const items::ItemBook> book) {
  // Fits a handler that needs the book to the table's two-argument form. Each entry holds its own
  // share of the book, which therefore lives as long as the table's entries; the pointer must not
  // be null, since it is dereferenced on each request.
  const auto with = [book](HandlerAnswer (*handler)(AccountState&, const items::ItemBook&, const amf::Value&)) {
    return [book, handler](AccountState& state, const amf::Value& request) { return handler(state, *book, request); };
  };
  table[QXUpwardProtocol::MERGE_SOUL] = with(mergeSoul);
  table[QXUpwardProtocol::USE_ITEMS] = with(useItems);
  table[QXUpwardProtocol::SELL_ITEMS] = with(sellItems);
  table[QXUpwardProtocol::WARRIOR_FRAGMENT_INTEGRATION] = with(mergeFragments);
  table[QXUpwardProtocol::WARRIOR_GIFT_CARD_INTEGRATION] = with(mergeGiftCards);
  table[QXUpwardProtocol::WARRIOR_CARD_DECOMPOSE] = with(decompose);
}

}  // namespace itemuse
