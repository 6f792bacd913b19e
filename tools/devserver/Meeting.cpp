/*
 * Handles a gift to a warrior, paid in gold or in cards, that raises the warrior's impression
 * towards a threshold. The content table is read once at registration and kept in the handler,
 * while warriors, gold and card stacks come from the account state on each request. The handler
 * edits copies of the account's lists and stores them once the payment has gone through, so a
 * refused gift changes nothing.
 */
#include "tools/devserver/Meeting.h"

#include <map>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using json = nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;

namespace meeting {

namespace {

constexpr std::int32_t kStackType = 104;  // the warehouse's sundry stacks

struct Kind {
  std::int32_t quality = 0;
  std::int32_t threshold = 0;
  std::int32_t card = 0;
};
using Kinds = std::map<std::int32_t, Kind>;

// Keyed by the content's warrior id; if an id occurs twice, the later row wins.
Kinds readKinds(const std::string& baseData) {
  Kinds out;
  for (const auto& row : contenttable::readTable(baseData + "/warrior_info.txt"))
    out[contenttable::number(row, "warrior_id")] = {contenttable::number(row, "quality"),
                                                    contenttable::number(row, "impression_threshold"),
                                                    contenttable::number(row, "need_preference_id")};
  return out;
}

// Spends COUNT of card CARD from the login's stacks; the changed stack as an update entry, or null when short.
json spendCards(AccountState& state, std::int32_t card, std::int32_t count) {
  // This is a copy, so returning null leaves the account untouched.
  json stacks = state.get("items");
  if (!stacks.is_array()) return nullptr;
  for (json& s : stacks) {
    if (intOf(s["type"]) != kStackType || intOf(s["itemId"]) != card) continue;
    // Only the first stack of the card is considered; stacks are not combined to reach the count.
    if (intOf(s["num"]) < count) return nullptr;
    s["num"] = intOf(s["num"]) - count;
    // "addNum" goes into this second copy only, so it isn't stored with the stack. Spending 3 of 5
    // gives num 2 and addNum -3; a stack that is used up stays with num 0.
    json update = s;
    update["addNum"] = -count;
    state.set("items", stacks);
    return update;
  }
  return nullptr;
}

HandlerAnswer giveGift(AccountState& state, const amf::Value& request, const Kinds& kinds) {
  json warriors = state.get("warriors");
  if (!warriors.is_array()) warriors = json::array();
  const std::int32_t id = request["userWarriorId"].toInt();
  // Points into the local list above, so changes made through it reach the account only with the
  // later set of "warriors".
  json* warrior = warriorrecords::warriorOf(warriors, id);
  // "userWarriorId" names the held warrior and "warriorId" its content row. A null warrior also
  // becomes end(), so one check covers a warrior not held and one without a row.
  const auto kind = warrior ? kinds.find(intOf((*warrior)["warriorId"])) : kinds.end();
  if (kind == kinds.end()) return HandlerAnswer::refusal(NO_WARRIOR, "no warrior " + std::to_string(id));
  const std::int32_t before = intOf(warrior->value("impression", json(0)));
  if (before >= kind->second.threshold)
    return HandlerAnswer::refusal(NO_WARRIOR, "warrior " + std::to_string(id) + " is already won over");
  std::int32_t gold = state.getInt("gold");
  std::int32_t goldCount = intOf(warrior->value("goldCount", json(0)));
  std::int32_t silverCount = intOf(warrior->value("silverCount", json(0)));
  std::int32_t added = 0;
  json updates = json::array();
  if (request["isGold"].toBool()) {
    // The price uses the count before this gift: quality 3 with 2 gold gifts given costs 10 * 3 +
    // 5 * 2 = 40. Holding exactly the price is enough.
    const std::int32_t cost = goldCost(kind->second.quality, goldCount);
    if (gold < cost) return HandlerAnswer::refusal(TOO_LITTLE_GOLD, "gold " + std::to_string(gold) + " for " + std::to_string(cost));
    gold -= cost;
    ++goldCount;
    added = GOLD_IMPRESSION;
  } else {
    const std::int32_t count = request["toGiftNum"].toInt();
    // The count must be above 0 before cards are spent; a negative one would pass the stock check
    // and add cards.
    json spent = count > 0 ? spendCards(state, kind->second.card, count) : json(nullptr);
    if (spent.is_null())
      return HandlerAnswer::refusal(TOO_FEW_CARDS, std::to_string(count) + " of card " + std::to_string(kind->second.card));
    updates.push_back(spent);
    silverCount += count;
    added = count;
  }
  // Not capped at the threshold: 95 plus a gold gift is stored as 105 even if the threshold is
  // 100.
  const std::int32_t impression = before + added;
  (*warrior)["impression"] = impression;
  (*warrior)["goldCount"] = goldCount;
  (*warrior)["silverCount"] = silverCount;
  state.set("warriors", warriors);
  state.set("gold", gold);
  amf::Value body = amf::Value::object({{"userWarriorId", amf::Value(id)},
                                        {"impression", amf::Value(impression)},
                                        {"silverCount", amf::Value(silverCount)},
                                        {"goldCount", amf::Value(goldCount)},
                                        {"updateItems", scenarioValue(updates, 0)},
                                        {"gold", amf::Value(gold)}});
  // Comes true once per warrior while the threshold stands, because the check at the top refuses
  // gifts from then on.
  const bool awarded = impression >= kind->second.threshold;
  body.set("isAwarded", amf::Value(awarded));
  if (awarded) {
    const std::int32_t silver = state.getInt("silver") + AWARD_SILVER;
    state.set("silver", silver);
    body.set("silver", amf::Value(silver));
  }
  return HandlerAnswer::answer(ok(std::move(body)));
}

}  // namespace

void addHandlers(HandlerTable& table, std::string baseData) {
  if (baseData.empty()) baseData = QX_DEVSERVER_BASE_DATA;
  table[QXUpwardProtocol::SEND_WARRIOR_GIFT] = [kinds = readKinds(baseData)](AccountState& state, const amf::Value& r) {
    return giveGift(state, r, kinds);
  };
}

}  // namespace meeting
