/*
 * Answers four loot requests by changing the account's JSON "loots" list, its silver and its gold,
 * with prices and limits read from an item book. A request works on a copy of the list: the loot
 * is looked up in it, checked, changed in place, and the whole list is then written back with
 * state.set. Refusals come before the first write, so a refused request leaves the account as it
 * was. The price and rate formulas at the end serve these handlers and are also declared in the
 * header.
 */
#include "tools/devserver/Enhancement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "runtime/numbers.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;

namespace enhancement {

namespace {

constexpr std::size_t kSlots = 5;

// A missing or malformed list reads as empty, so a lookup in it simply finds nothing.
json lootsOf(const AccountState& state) {
  json list = state.get("loots");
  return list.is_array() ? list : json::array();
}

// The pointer leads into the caller's list: writing through it changes that list, and it is good
// only while the list lives and does not grow. The first entry with the id wins.
json* lootOf(json& loots, std::int32_t lootId) {
  for (json& loot : loots)
    if (loot.is_object() && intOf(loot["lootId"]) == lootId) return &loot;
  return nullptr;
}

const items::ItemBook::Loot* rowOf(const items::ItemBook& book, std::int32_t lootId) {
  const auto row = book.loots.find(lootId);
  return row == book.loots.end() ? nullptr : &row->second;
}

// The held loot of the request and its row, or the refusal.
struct Held {
  json loots;
  // Points into loots above, so a filled Held must not be copied: the copy's pointer would still
  // lead into the first one's list.
  json* loot = nullptr;
  const items::ItemBook::Loot* row = nullptr;
};
// An empty result means that both pointers are set and the caller may use them unchecked. A loot
// the account holds but the book has no row for is refused too, since its quality, type and star
// limit would be unknown.
std::optional<HandlerAnswer> find(Held& held, const AccountState& state, const items::ItemBook& book,
                                  const amf::Value& request) {
  held.loots = lootsOf(state);
  const std::int32_t id = request["lootId"].toInt();
  held.loot = lootOf(held.loots, id);
  held.row = rowOf(book, id);
  if (held.loot == nullptr || held.row == nullptr)
    return HandlerAnswer::refusal(items::NOT_HELD, "no such loot " + std::to_string(id));
  return std::nullopt;
}

HandlerAnswer upgrade(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  Held held;
  if (auto refused = find(held, state, book, request)) return *refused;
  json& loot = *held.loot;
  const std::int32_t lvl = intOf(loot["lvl"]);
  if (lvl >= MAX_LOOT_LEVEL) return HandlerAnswer::refusal(items::AT_TOP_LEVEL, "the loot is at its top level");
  // The loot may reach the manor level but not pass it: at manor level 5 a loot of level 4 can go
  // to 5, and one of level 5 is refused.
  if (state.getInt("manorLvl") <= lvl) return HandlerAnswer::refusal(LEVEL_LIMIT, "the loot is at the manor level");
  // The client refuses any fraction short: charge the cost rounded up.
  const auto cost = static_cast<std::int32_t>(std::ceil(upgradeCost(book, intOf(loot["lootId"]), lvl)));
  const std::int32_t silver = state.getInt("silver");
  if (silver < cost) return HandlerAnswer::refusal(items::COST_NOT_COVERED, "silver short");
  loot["lvl"] = lvl + 1;
  state.set("silver", silver - cost);
  // The edits so far are in the copy; without this write the silver would be spent and the level
  // lost.
  state.set("loots", held.loots);
  return HandlerAnswer::answer(
      ok(amf::Value::object({{"lootId", intOf(loot["lootId"])}, {"lvl", lvl + 1}, {"silver", silver - cost}})));
}

// Resets the level and pays back what the steps up to it cost. The gold choice buys the full sum;
// otherwise the price is 0 and the gold check passes for a balance of zero or more.
HandlerAnswer cleanup(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  Held held;
  if (auto refused = find(held, state, book, request)) return *refused;
  json& loot = *held.loot;
  const std::int32_t lvl = intOf(loot["lvl"]), id = intOf(loot["lootId"]);
  if (lvl <= 1) return HandlerAnswer::refusal(NOTHING_TO_CLEAN, "the loot is at level 1");
  const bool gold = request["isGold"].toBool();
  const std::int32_t price = gold ? cleanupGold(held.row->quality) : 0, goldHeld = state.getInt("gold");
  if (goldHeld < price) return HandlerAnswer::refusal(items::COST_NOT_COVERED, "gold short");
  double sum = 0;
  // The cost of reaching a level is priced at the level before it, so a loot of level 3 adds the
  // costs for levels 2 and 1. The sum uses the unrounded costs while upgrade charges them rounded
  // up: two steps of 151.5 took 304 silver but count as 303 here, or 181.8 at 60 % before the cut.
  for (std::int32_t level = lvl; level >= 2; --level) sum += upgradeCost(book, id, level - 1);
  const std::int32_t refund = runtime::cutInt32(gold ? sum : sum * 0.6);
  loot["lvl"] = 1;
  state.set("silver", state.getInt("silver") + refund);
  state.set("gold", goldHeld - price);
  state.set("loots", held.loots);
  return HandlerAnswer::answer(ok(amf::Value::object({{"lootId", id},
                                                      {"lvl", 1},
                                                      {"silver", state.getInt("silver")},
                                                      {"gold", state.getInt("gold")},
                                                      {"addSilver", refund}})));
}

// Success and failure both use up one spare copy, and the gold if that was chosen; only the star
// and the failure counter depend on the draw.
HandlerAnswer refine(AccountState& state, const items::ItemBook& book, const items::Draw& draw, const amf::Value& request) {
  Held held;
  if (auto refused = find(held, state, book, request)) return *refused;
  json& loot = *held.loot;
  const std::int32_t star = intOf(loot["star"]), spare = intOf(loot["countToMerge"]),
                     failures = intOf(loot["failureCount"]), id = intOf(loot["lootId"]);
  if (star >= held.row->maxStar) return HandlerAnswer::refusal(items::AT_TOP_LEVEL, "the loot has all its stars");
  if (spare <= 0) return HandlerAnswer::refusal(NO_SPARE, "no spare copy");
  const bool gold = request["isGold"].toBool();
  const std::int32_t price = gold ? refineGold(star, held.row->quality) : 0, goldHeld = state.getInt("gold");
  if (goldHeld < price) return HandlerAnswer::refusal(items::COST_NOT_COVERED, "gold short");
  state.set("gold", goldHeld - price);
  loot["countToMerge"] = spare - 1;
  // Drawn only after the checks, so a refused request does not advance the seeded sequence and a
  // repeated run gives the same outcomes.
  const bool success = draw() < refineRate(star, failures, held.row->quality);
  if (success) {
    loot["star"] = star + 1;
    // The failures raised the chance for this star only; the next one starts from its plain rate.
    loot["failureCount"] = 0;
  } else {
    loot["failureCount"] = failures + 1;
  }
  state.set("loots", held.loots);
  amf::Value body = amf::Value::object({{"lootId", id},
                                        {"star", intOf(loot["star"])},
                                        {"gold", state.getInt("gold")},
                                        {"silver", state.getInt("silver")},
                                        {"countToMerge", spare - 1},
                                        {"failureCount", intOf(loot["failureCount"])}});
  if (success) return HandlerAnswer::answer(ok(std::move(body)));
  // A failure is an error answer that carries the new counters.
  body.set("isGold", amf::Value(gold));
  body.set("result", amf::Value(MERGE_LOOT_FAILURE));
  return HandlerAnswer::answer(std::move(body));
}

// The request describes the whole rack, not a change to it: a held loot that it does not name ends
// up out of its slot. One bad entry refuses the request before anything is stored.
HandlerAnswer decorate(AccountState& state, const items::ItemBook& book, const amf::Value& request) {
  const amf::Value& rack = request["newLootRack"];
  if (!rack.isArray() || rack.size() != kSlots) return HandlerAnswer::refusal(items::BAD_SLOTS, "five slots expected");
  json loots = lootsOf(state);
  std::vector<std::int32_t> slots(kSlots, -1);
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const std::int32_t id = rack[slot].toInt();
    // -1 marks a slot left empty.
    if (id == -1) continue;
    const auto* row = rowOf(book, id);
    if (lootOf(loots, id) == nullptr || row == nullptr)
      return HandlerAnswer::refusal(items::NOT_HELD, "no such loot " + std::to_string(id));
    // A loot's type is the index of the slot it fits, counted from 0.
    if (row->type != static_cast<std::int32_t>(slot) || std::find(slots.begin(), slots.end(), id) != slots.end())
      return HandlerAnswer::refusal(items::BAD_SLOTS, "loot " + std::to_string(id) + " is not for slot " + std::to_string(slot));
    if (row->openLvl > state.getInt("manorLvl"))
      return HandlerAnswer::refusal(LEVEL_LIMIT, "loot " + std::to_string(id) + " needs a higher manor");
    slots[slot] = id;
  }
  amf::Value list = amf::Value::array();
  for (json& loot : loots) {
    const auto at = std::find(slots.begin(), slots.end(), intOf(loot["lootId"]));
    // With a rack of -1, 7, -1, -1, -1 loot 7 gets pos 1 and the other loots get -1.
    loot["pos"] = at == slots.end() ? -1 : static_cast<std::int32_t>(at - slots.begin());
    list.push(scenarioValue(loot, 0));
  }
  state.set("loots", loots);
  return HandlerAnswer::answer(ok(amf::Value::object({{"lootsList", std::move(list)}})));
}

}  // namespace

// The cost of going from this level to the next, unrounded. It is 0 when the book has no row for
// the loot, or no price for its type at that level.
double upgradeCost(const items::ItemBook& book, std::int32_t lootId, std::int32_t level) {
  const auto* row = rowOf(book, lootId);
  const auto prices = book.lootPrices.find(level);
  if (row == nullptr || prices == book.lootPrices.end() || row->type < 0 ||
      static_cast<std::size_t>(row->type) >= prices->second.size())
    return 0;
  // Half the listed price for quality 0 and another half for each quality above: a price of 101 at
  // quality 2 gives 151.5.
  return prices->second[static_cast<std::size_t>(row->type)] * (1.0 + row->quality) / 2;
}

double refineRate(std::int32_t star, std::int32_t failures, std::int32_t quality) {
  if (star >= 5) return -1;
  return std::min(1.0, 0.6 - 0.1 * star - 0.05 * quality + 0.1 * failures);
}

// Star 2 at quality 3 costs 10 * 3 * 3 = 90 gold.
std::int32_t refineGold(std::int32_t star, std::int32_t quality) { return runtime::cutInt32(10.0 * (star + 1) * quality + 0.5); }

std::int32_t cleanupGold(std::int32_t quality) { return 20 * quality; }

// The handlers share the book and keep it alive. They read it anew at each request, so rows put
// into the same object later take effect without registering again.
void addHandlers(HandlerTable& table, std::shared_ptr<const items::ItemBook> book, items::Draw draw) {
  table[QXUpwardProtocol::UPGRADE_LOOT] = [book](AccountState& state, const amf::Value& request) {
    return upgrade(state, *book, request);
  };
  table[QXUpwardProtocol::DEGRADE_LOOT] = [book](AccountState& state, const amf::Value& request) {
    return cleanup(state, *book, request);
  };
  table[QXUpwardProtocol::MERGE_LOOT] = [book, draw](AccountState& state, const amf::Value& request) {
    return refine(state, *book, draw, request);
  };
  table[QXUpwardProtocol::DECORATE_LOOT] = [book](AccountState& state, const amf::Value& request) {
    return decorate(state, *book, request);
  };
}

}  // namespace enhancement
