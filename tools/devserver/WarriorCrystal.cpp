/*
 * Moves experience from an account's crystal ball into its warriors, and sells a higher ceiling or
 * a full ball for gold. An injection may open a timed window whose coefficient holds for the
 * injections made while it runs. The window's end is kept in the state as a time in milliseconds;
 * updateWindow turns it into the seconds left and drops the coefficient once it has passed.
 * Refusals come before any write to the account.
 */
#include "tools/devserver/WarriorCrystal.h"

#include <algorithm>
#include <memory>
#include <random>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/WarriorPages.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using json = nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;
using warriorrecords::warriorOf;

namespace warriorcrystal {

namespace {

// Shared by the inject and fill handlers, so the content is loaded and the random generator seeded
// once, when the handlers are added.
struct Crystal {
  warriorpages::PagesBook book;
  NowMs nowMs;
  std::mt19937 random{std::random_device{}()};
};

// A window that ends exactly now is already over, and an end of 0 means none.
bool windowRuns(const AccountState& state, std::int64_t now) { return state.crystalWindowEndsMs > now; }

// Half the injections open no window; a third open a single one, a sixth a double one.
std::int32_t drawCoefficient(std::mt19937& random) {
  const int roll = std::uniform_int_distribution<int>(0, 5)(random);
  return roll < 3 ? 0 : roll < 5 ? 1 : 2;
}

HandlerAnswer inject(AccountState& state, const amf::Value& request, Crystal& crystal) {
  const std::int64_t now = crystal.nowMs();
  // Works on a copy of the list; the warrior's new level and exp reach the account only when the
  // list is set again below.
  json list = state.get("warriors");
  if (!list.is_array()) list = json::array();
  const std::int32_t id = request["userWarriorId"].toInt();
  json* warrior = warriorOf(list, id);
  if (warrior == nullptr) return HandlerAnswer::refusal(warriorpages::NOT_HELD, "no warrior " + std::to_string(id));
  const std::int32_t kind = intOf((*warrior)["warriorId"]);
  // A kind without a threshold in the book needs no impression.
  const auto threshold = crystal.book.impressionThreshold.find(kind);
  if (threshold != crystal.book.impressionThreshold.end() && intOf((*warrior)["impression"]) < threshold->second)
    return HandlerAnswer::refusal(NOT_WON_OVER, "warrior not won over");
  std::int32_t ball = state.getInt("crystalExp");
  if (ball <= 0) return HandlerAnswer::refusal(BALL_EMPTY, "the ball is empty");
  const std::int32_t manor = state.getInt("manorLvl");
  std::int32_t level = intOf((*warrior)["lvl"]);
  std::int32_t exp = intOf((*warrior)["exp"]);
  const auto need = [&](std::int32_t lv) { return crystal.book.need(lv); };
  // At the manor level exp stops one short of the next level: with a need of 100, a warrior at 99
  // is full.
  if (level > manor || (level == manor && exp + 1 >= need(level)))
    return HandlerAnswer::refusal(WARRIOR_FULL, "warrior at the manor level");
  // A running window keeps its coefficient without a new draw. A freshly drawn 2 already doubles
  // this injection.
  std::int32_t coefficient = windowRuns(state, now) ? state.getInt("crystalCoefficient") : drawCoefficient(crystal.random);
  const std::int32_t times = coefficient == 2 ? 2 : 1;
  // What the warrior can still take before the manor level's cap.
  std::int64_t room = 0;
  // Level 1 with 30 exp, manor level 2, needs of 100 and 200: 100 + 199 - 30 = 269. A level
  // without a need ends the sum.
  for (std::int32_t lv = level; lv <= manor && need(lv) > 0; ++lv) room += need(lv) - (lv == manor ? 1 : 0);
  room -= exp;
  const std::int64_t gain = std::min<std::int64_t>(std::int64_t{ball} * times, std::max<std::int64_t>(room, 0));
  // Rounded up, so an odd doubled gain costs a whole point: a gain of 269 at double takes 135 from
  // the ball. It can't exceed the ball, as the gain is at most ball * times.
  const auto used = static_cast<std::int32_t>((gain + times - 1) / times);
  const std::int32_t oldLevel = level;
  // Each level passed takes its need out of exp and the rest carries over: 30 + 269 = 299 at level
  // 1 becomes 199 at level 2.
  exp += static_cast<std::int32_t>(gain);
  while (level < manor && need(level) > 0 && exp >= need(level)) exp -= need(level++);
  ball -= used;
  (*warrior)["lvl"] = level;
  (*warrior)["exp"] = exp;
  state.set("warriors", list);
  state.set("crystalExp", ball);
  state.set("crystalCoefficient", coefficient);
  // An injection inside a running window starts its time afresh; a coefficient of 0 clears the
  // end.
  state.crystalWindowEndsMs = coefficient > 0 ? now + std::int64_t{WINDOW_SECONDS} * 1000 : 0;
  return HandlerAnswer::answer(ok(amf::Value::object({{"crystalExp", ball},
                                                      {"userWarriorId", id},
                                                      {"deltaExp", static_cast<std::int32_t>(gain)},
                                                      {"deltaLvl", level - oldLevel},
                                                      {"exp", exp},
                                                      {"lvl", level},
                                                      {"coefficient", coefficient}})));
}

// Raises only the ceiling; the ball's content stays. Size and price both follow the count before
// this raise.
HandlerAnswer raiseCeiling(AccountState& state, const amf::Value&) {
  const std::int32_t raised = state.getInt("crystalCeilingUpdateCount");
  if (raised >= MAX_RAISES) return HandlerAnswer::refusal(RAISES_USED, "every raise is bought");
  const std::int32_t gold = state.getInt("gold");
  if (gold < raiseGold(raised)) return HandlerAnswer::refusal(warriorpages::NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  const std::int32_t ceiling = state.getInt("crystalExpCeiling") + raiseSize(raised);
  state.set("gold", gold - raiseGold(raised));
  state.set("crystalExpCeiling", ceiling);
  state.set("crystalCeilingUpdateCount", raised + 1);
  return HandlerAnswer::answer(ok(amf::Value::object({{"gold", gold - raiseGold(raised)},
                                                      {"crystalExpCeiling", ceiling},
                                                      {"crystalCeilingUpdateCount", raised + 1},
                                                      {"deltaCrystalExpCeiling", raiseSize(raised)}})));
}

// Pays the same price however much is missing, and each fill makes the next one dearer through
// crystalMaxExpCount.
HandlerAnswer fill(AccountState& state, const amf::Value&, const Crystal& crystal) {
  const std::int32_t ceiling = state.getInt("crystalExpCeiling");
  if (state.getInt("crystalExp") >= ceiling) return HandlerAnswer::refusal(RAISES_USED, "the ball is full");
  const std::int32_t filled = state.getInt("crystalMaxExpCount");
  const std::int32_t price = fillGold(filled, crystal.book.vipOf(state.getInt("rechargeGold")));
  const std::int32_t gold = state.getInt("gold");
  if (gold < price) return HandlerAnswer::refusal(warriorpages::NOT_ENOUGH_GOLD, "gold " + std::to_string(gold));
  state.set("gold", gold - price);
  state.set("crystalExp", ceiling);
  state.set("crystalMaxExpCount", filled + 1);
  return HandlerAnswer::answer(ok(amf::Value::object(
      {{"gold", gold - price}, {"crystalExpCeiling", ceiling}, {"crystalMaxExpCount", filled + 1}})));
}

}  // namespace

// The first raise adds 500 for 20 gold, the third 1500 for 40.
std::int32_t raiseSize(std::int32_t raised) { return 500 * (raised + 1); }
std::int32_t raiseGold(std::int32_t raised) { return 20 + 10 * raised; }
// Two fills at VIP level 3 make the next cost 10 + 10 - 3 = 17; a first fill at level 8 would be 2
// and costs the minimum of 5.
std::int32_t fillGold(std::int32_t filled, std::int32_t vipLvl) { return std::max(5, 10 + 5 * filled - vipLvl); }

// Injections don't write crystalInjectCoolTime, so this has to run before that field is read.
// Seconds are rounded up: 1500 ms left shows 2, and 0 appears only when the window is over.
void updateWindow(AccountState& state, std::int64_t nowMs) {
  const std::int64_t left = windowRuns(state, nowMs) ? (state.crystalWindowEndsMs - nowMs + 999) / 1000 : 0;
  state.set("crystalInjectCoolTime", static_cast<std::int32_t>(left));
  if (left == 0 && state.getInt("crystalCoefficient") != 0) state.set("crystalCoefficient", 0);
}

void addHandlers(HandlerTable& table, NowMs nowMs) {
  auto crystal = std::make_shared<Crystal>();
  crystal->book = warriorpages::PagesBook::fromContent();
  crystal->nowMs = std::move(nowMs);
  table[Up::INJECT_EXP] = [crystal](AccountState& s, const amf::Value& r) { return inject(s, r, *crystal); };
  table[Up::UPDATE_CRYSTAL_EXP_CEILING] = raiseCeiling;
  table[Up::MAX_CRYSTAL_EXP] = [crystal](AccountState& s, const amf::Value& r) { return fill(s, r, *crystal); };
}

}  // namespace warriorcrystal
