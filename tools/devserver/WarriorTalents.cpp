/*
 * Answers the talent requests: locking, unlocking, opening and re-rolling the racks of a warrior.
 * Each handler starts with readRequest, which copies the warrior list and finds the warrior and
 * its usable racks, then changes that copy and finishes in answerWith, which stores it and builds
 * the reply. A refusal returns before answerWith and so leaves the account unchanged. Cool-down
 * ends are kept in the state's talentRefreshEndsMs, outside the warrior objects.
 */
#include "tools/devserver/WarriorTalents.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/WarriorPages.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using json = nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;
using warriorrecords::warriorOf;

namespace warriortalents {

namespace {

// Shared by the four handlers. The generator is seeded in addHandlers and advances with each draw,
// whichever account asks.
struct Talents {
  warriorpages::PagesBook book;
  // talent_lock_count by VIP level, and every talent id of warrior_talent_info
  std::map<std::int32_t, std::int32_t> lockAllowance;
  std::vector<std::int32_t> talentIds;
  NowMs nowMs;
  std::mt19937 random;
};

std::string rackKey(const char* prefix, int rack) { return prefix + std::to_string(rack); }

// A missing or non-string field counts as closed, so a warrior without rack fields starts with all
// racks closed.
std::string stateOf(const json& warrior, int rack) {
  const json& state = warrior.value(rackKey("talentLock", rack), json("c"));
  return state.is_string() ? state.get<std::string>() : "c";
}

std::int32_t secondsLeft(const AccountState& state, std::int32_t id, std::int64_t nowMs) {
  return warriorrecords::secondsLeft(state.talentRefreshEndsMs, id, nowMs);
}

// What a request names: the warrior, its usable racks and the rack asked for (1 to the usable count).
struct Asked {
  // The warrior pointer below points into this list. Pass the struct by reference: a copy would
  // still point into the original's list.
  json list;
  json* warrior = nullptr;
  int usable = 0;
  int rack = 0;
};

// An empty result means the request may go on and the struct is filled; otherwise the refusal is
// to be returned as it is. A re-roll names no rack and passes needsRack as false.
std::optional<HandlerAnswer> readRequest(AccountState& state, const amf::Value& request, const Talents& t, Asked& asked,
                                         bool needsRack) {
  asked.list = state.get("warriors");
  if (!asked.list.is_array()) asked.list = json::array();
  const std::int32_t id = request["userWarriorId"].toInt();
  asked.warrior = warriorOf(asked.list, id);
  if (asked.warrior == nullptr) return HandlerAnswer::refusal(NOT_HELD, "no warrior " + std::to_string(id));
  const auto quality = t.book.quality.find(intOf((*asked.warrior)["warriorId"]));
  // An unknown warrior kind gets quality 0 and so no usable rack, which makes requests for a rack
  // fail the range check below.
  asked.usable = usableRacks(quality == t.book.quality.end() ? 0 : quality->second);
  asked.rack = request["pos"].toInt();
  if (needsRack && (asked.rack < 1 || asked.rack > asked.usable))
    return HandlerAnswer::refusal(RACK_REFUSED, "rack " + std::to_string(asked.rack) + " of " + std::to_string(asked.usable));
  return std::nullopt;
}

int countState(const json& warrior, int usable, const std::string& wanted) {
  int n = 0;
  for (int rack = 1; rack <= usable; ++rack) n += stateOf(warrior, rack) == wanted ? 1 : 0;
  return n;
}

// Draws are independent, so two racks may receive the same talent. The empty case must leave
// early, since size() - 1 would wrap around.
std::int32_t drawTalent(Talents& t) {
  if (t.talentIds.empty()) return 0;
  return t.talentIds[std::uniform_int_distribution<std::size_t>(0, t.talentIds.size() - 1)(t.random)];
}

// Edits to the copied list take effect only here. A new cool-down end must be set before the call,
// because the seconds left are computed from it. Without a gold value the purse is neither stored
// nor sent.
HandlerAnswer answerWith(AccountState& state, Asked& asked, std::int64_t now, std::optional<std::int32_t> gold) {
  const std::int32_t id = intOf((*asked.warrior)["userWarriorId"]);
  (*asked.warrior)["refreshCountDown"] = secondsLeft(state, id, now);
  state.set("warriors", asked.list);
  amf::Value warrior = amf::Value::object({{"userWarriorId", id}});
  // Sends all four racks, including those the warrior's quality does not make usable.
  for (int rack = 1; rack <= 4; ++rack) {
    warrior.set(rackKey("talent", rack), amf::Value(intOf(asked.warrior->value(rackKey("talent", rack), json(0)))));
    warrior.set(rackKey("talentLock", rack), amf::Value(stateOf(*asked.warrior, rack)));
  }
  warrior.set("refreshCountDown", amf::Value(secondsLeft(state, id, now)));
  amf::Value body = amf::Value::object({{"warrior", warrior}});
  if (gold) {
    state.set("gold", *gold);
    body.set("gold", amf::Value(*gold));
  }
  return HandlerAnswer::answer(ok(std::move(body)));
}

HandlerAnswer lock(AccountState& state, const amf::Value& request, Talents& t, bool locking) {
  Asked asked;
  if (auto refused = readRequest(state, request, t, asked, true)) return *refused;
  json& w = *asked.warrior;
  const std::string key = rackKey("talentLock", asked.rack);
  // Locking needs an open rack and unlocking a locked one, so a closed rack is refused in both
  // cases.
  if (stateOf(w, asked.rack) != (locking ? "n" : "l"))
    return HandlerAnswer::refusal(RACK_REFUSED, "rack " + std::to_string(asked.rack) + " is " + stateOf(w, asked.rack));
  if (locking) {
    // Lock points are not stored: the used ones are the racks now locked, so unlocking returns a
    // point by itself. A VIP level without a table row has none.
    const int locked = countState(w, asked.usable, "l");
    const auto allowance = t.lockAllowance.find(t.book.vipOf(state.getInt("rechargeGold")));
    if (allowance == t.lockAllowance.end() || locked >= allowance->second)
      return HandlerAnswer::refusal(NO_LOCK_POINT, "no lock point left");
    // With 3 usable racks, the third lock is refused once 2 are locked. A warrior with one usable
    // rack can never lock it.
    if (locked >= asked.usable - 1) return HandlerAnswer::refusal(RACK_REFUSED, "one usable rack stays unlocked");
  }
  w[key] = locking ? "l" : "n";
  return answerWith(state, asked, t.nowMs(), std::nullopt);
}

HandlerAnswer open(AccountState& state, const amf::Value& request, Talents& t) {
  Asked asked;
  if (auto refused = readRequest(state, request, t, asked, true)) return *refused;
  json& w = *asked.warrior;
  if (stateOf(w, asked.rack) == "n" || stateOf(w, asked.rack) == "l")
    return HandlerAnswer::refusal(RACK_REFUSED, "rack " + std::to_string(asked.rack) + " is open");
  // Locked racks count as open here. The price follows the number already open, not the rack's
  // position: the first is free, the second costs 50 and the third 100.
  const int openCount = asked.usable - countState(w, asked.usable, "c");
  const std::int32_t gold = state.getInt("gold");
  if (gold < openGold(openCount)) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  w[rackKey("talentLock", asked.rack)] = "n";
  w[rackKey("talent", asked.rack)] = drawTalent(t);
  return answerWith(state, asked, t.nowMs(), gold - openGold(openCount));
}

HandlerAnswer reRoll(AccountState& state, const amf::Value& request, Talents& t) {
  Asked asked;
  if (auto refused = readRequest(state, request, t, asked, false)) return *refused;
  json& w = *asked.warrior;
  const std::int64_t now = t.nowMs();
  const std::int32_t id = intOf(w["userWarriorId"]);
  const bool paid = request["isGold"].toBool();
  // Reads only the registered ends. A cool-down that exists just as seconds in the warrior object
  // counts here after updateCountDowns has run for the account.
  const bool cooling = secondsLeft(state, id, now) > 0;
  if (cooling && !paid) return HandlerAnswer::refusal(NOT_COOLED, "the re-roll cools down");
  // Checked before the charge, so gold is not spent when no rack could change. Closed racks do not
  // count.
  if (countState(w, asked.usable, "n") == 0) return HandlerAnswer::refusal(RACK_REFUSED, "every open rack is locked");
  std::int32_t gold = state.getInt("gold");
  if (paid) {
    if (gold < REFRESH_GOLD) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
    gold -= REFRESH_GOLD;
  }
  for (int rack = 1; rack <= asked.usable; ++rack)
    if (stateOf(w, rack) == "n") w[rackKey("talent", rack)] = drawTalent(t);
  // A free re-roll starts the cool-down; one paid for leaves it running.
  if (!cooling) state.talentRefreshEndsMs[id] = now + std::int64_t{REFRESH_SECONDS} * 1000;
  // The purse is sent after a free re-roll too, with its amount unchanged.
  return answerWith(state, asked, now, gold);
}

}  // namespace

// Quality 1 gives 1 rack, 2 and 3 give 2, 4 gives 3, and 5 or more gives 4.
int usableRacks(std::int32_t quality) {
  if (quality < 1) return 0;
  if (quality == 1) return 1;
  if (quality <= 3) return 2;
  return quality == 4 ? 3 : 4;
}

std::int32_t openGold(int openCount) { return 50 * openCount; }

void updateCountDowns(AccountState& state, std::int64_t nowMs) {
  warriorrecords::syncCountDowns(state, state.talentRefreshEndsMs, "refreshCountDown", nowMs);
}

// The seed makes the draws repeatable: the same seed and the same sequence of requests give the
// same talents.
void addHandlers(HandlerTable& table, NowMs nowMs, unsigned seed) {
  auto t = std::make_shared<Talents>();
  t->book = warriorpages::PagesBook::fromContent();
  const std::filesystem::path base = QX_DEVSERVER_BASE_DATA;
  // Keyed by the same VIP levels that vipOf returns, which lets lock look the allowance up
  // directly.
  for (const auto& row : contenttable::readTable(base / "vip_info.txt"))
    t->lockAllowance[contenttable::number(row, "vip_lvl")] = contenttable::number(row, "talent_lock_count");
  for (const auto& row : contenttable::readTable(base / "warrior_talent_info.txt"))
    t->talentIds.push_back(contenttable::number(row, "id"));
  t->nowMs = std::move(nowMs);
  t->random.seed(seed);
  table[Up::TALENT_LOCK] = [t](AccountState& s, const amf::Value& r) { return lock(s, r, *t, true); };
  table[Up::TALENT_UNLOCK] = [t](AccountState& s, const amf::Value& r) { return lock(s, r, *t, false); };
  table[Up::TALENT_OPEN] = [t](AccountState& s, const amf::Value& r) { return open(s, r, *t); };
  table[Up::TALENT_RANDOM] = [t](AccountState& s, const amf::Value& r) { return reRoll(s, r, *t); };
}

}  // namespace warriortalents
