/*
 * Answers award requests by reading and writing the account's login fields, so a claim and the
 * next login work on the same data. A claim is checked first, then paid through one shared helper,
 * then recorded and completed with the fields its answer needs. beginLogin has to run before a
 * session's claims, because it clears the day's flags and starts the online award's wait. The
 * pending battle award goes its own way in two steps, and onPendingRoad decides from the request
 * and the account whether pendingAward may be called.
 */
#include "tools/devserver/Awards.h"

#include <string>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Scenario.h"

namespace amf = runtime::amf;
using contenttable::number;

namespace awards {

namespace {

constexpr std::int64_t kDayMs = 86400000;
constexpr std::int32_t kDays = 7;
constexpr std::int32_t kVip = 1, kAmbrit = 2, kMaloway = 3;

// A missing field, or one that is not a JSON boolean, counts as false: a stored number 1 does not
// set a flag.
bool flag(const AccountState& state, const char* key) {
  const auto value = state.get(key);
  return value.is_boolean() && value.get<bool>();
}

// The gift's counters into the account and the answer, with the new totals.
amf::Value granted(AccountState& state, const AwardBook& book, std::int32_t giftId) {
  // An id without a row, such as the 0 passed when a day has no gift, pays an empty Gift. The
  // totals then stay as they are, but the answer is still a success and "gifts" still names the
  // id.
  const auto found = book.gifts.find(giftId);
  const Gift gift = found == book.gifts.end() ? Gift{} : found->second;
  state.set("gold", state.getInt("gold") + gift.gold);
  state.set("silver", state.getInt("silver") + gift.silver);
  state.set("energy", state.getInt("energy") + gift.energy);
  return amf::Value::object({{"result", 888},
                             {"gold", state.getInt("gold")},
                             {"silver", state.getInt("silver")},
                             {"energy", state.getInt("energy")},
                             {"gifts", amf::Value::array({giftId})}});
}

// Day 9 looks up row 7. With no such row the result is 0, which granted() pays as nothing.
std::int32_t dayGiftOf(const std::map<std::int32_t, std::int32_t>& gifts, std::int32_t day) {
  // From the eighth day on, the last row's gift.
  const auto found = gifts.find(day < kDays ? day : kDays);
  return found == gifts.end() ? 0 : found->second;
}

// The names of one award set's fields.
struct SetKeys {
  const char* days;
  const char* dayTaken;
  const char* lastTime;
  const char* vip;
  const char* ambrit;
  const char* maloway;
};
// The null is the Maloway flag this set lacks. memberClaim does not read that member, so the null
// never reaches a field lookup.
constexpr SetKeys kSevenDay{"succesiveDays", "isSuccessiveAward", "lastSuccessiveTime", "isVipDailyAward",
                            "isAmbritDailyAward", nullptr};
constexpr SetKeys kNovice{"noviceAwardCount", "isAward", "noviceAwardLastTime", "isVipNoviceAward",
                          "isAmbritNoviceAward", "isMalowayNoviceAward"};

// One course for both sets: the keys choose the fields, and "novice" chooses the gift table and
// the shape of the answer. The refusals come before the first change, so a refused claim leaves
// the account as it was.
HandlerAnswer dayClaim(AccountState& state, const AwardBook& book, const SetKeys& keys, bool novice,
                       std::int64_t nowMs) {
  if (novice && !flag(state, "isHasMenu")) return HandlerAnswer::refusal(AWARD_NOT_DUE, "the novice period is over");
  if (flag(state, keys.dayTaken)) return HandlerAnswer::refusal(AWARD_TAKEN, "today's login award is taken");
  // The stored number counts claims already made, so this claim is for the day after it: a stored
  // 2 pays day 3 and is then stored as 3.
  const std::int32_t day = state.getInt(keys.days) + 1;
  amf::Value body = granted(state, book, dayGiftOf(novice ? book.noviceDayGift : book.dayGift, day));
  state.set(keys.days, day);
  state.set(keys.dayTaken, true);
  // Kept in seconds; beginLogin multiplies it by 1000 again before it compares days.
  state.set(keys.lastTime, nowMs / 1000);
  if (novice) {
    // The novice set ends with its seventh day.
    if (day >= kDays) state.set("isHasMenu", false);
    body.set("isAward", true);
    body.set("noviceAwardCount", day);
    // Read back after the possible clearing above, so the seventh claim already reports false
    // here.
    body.set("isHasMenu", flag(state, "isHasMenu"));
    body.set("noviceAwardLastTime", static_cast<double>(nowMs / 1000));
  } else {
    body.set("noviceAwardCount", state.getInt("noviceAwardCount"));
    body.set("isSuccessiveAward", true);
    body.set("succesiveDays", day);
  }
  return HandlerAnswer::answer(std::move(body));
}

// Only the VIP type can be paid. The check for the day's flag precedes the level check, so a
// second claim hears "taken" whatever the level is now.
HandlerAnswer memberClaim(AccountState& state, const AwardBook& book, const SetKeys& keys, const amf::Value& request) {
  const std::int32_t type = request["type"].toInt();
  amf::Value body;
  if (type == kVip) {
    if (flag(state, keys.vip)) return HandlerAnswer::refusal(AWARD_TAKEN, "today's VIP award is taken");
    const std::int32_t vip = state.getInt("gameVipLevel");
    if (vip <= 0) return HandlerAnswer::refusal(AWARD_NOT_DUE, "no VIP level");
    // VIP level 3 is paid gift 1303.
    body = granted(state, book, VIP_GIFT_BASE + vip);
    state.set(keys.vip, true);
  } else if (type == kAmbrit || type == kMaloway) {
    return HandlerAnswer::refusal(NOT_A_MEMBER, "membership award " + std::to_string(type) + " without a membership");
  } else {
    return HandlerAnswer::refusal(AWARD_NOT_DUE, "no membership award of type " + request["type"].toText());
  }
  // Read after the claim was recorded, so the VIP flag goes out as true.
  body.set(keys.vip, flag(state, keys.vip));
  body.set(keys.ambrit, flag(state, keys.ambrit));
  return HandlerAnswer::answer(std::move(body));
}

// Whole days since 1970 in UTC, so a new award day begins at UTC midnight and not at local
// midnight: 86399999 ms is day 0, 86400000 ms is day 1.
std::int64_t dayOf(std::int64_t ms) { return ms / kDayMs; }

}  // namespace

amf::Value grantGift(AccountState& state, const AwardBook& book, std::int32_t giftId) {
  return granted(state, book, giftId);
}

// Rows are stored by id, so a repeated id keeps its last row.
AwardBook AwardBook::fromContent(const std::filesystem::path& content) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  AwardBook book;
  for (const auto& row : contenttable::readTable(base / "consecutive_login_award_info.txt")) {
    book.dayGift[number(row, "id")] = number(row, "gift_id");
    book.noviceDayGift[number(row, "id")] = number(row, "gift2_id");
  }
  // Both maps get the same ids. The online claim relies on this: it pays by the current id and
  // looks for the following id in the minutes to see whether another award exists.
  for (const auto& row : contenttable::readTable(base / "online_award_info.txt")) {
    book.onlineGift[number(row, "id")] = number(row, "gift_id");
    book.onlineMinutes[number(row, "id")] = number(row, "online_time");
  }
  for (const auto& row : contenttable::readTable(base / "gift_info.txt"))
    book.gifts[number(row, "id")] = {number(row, "award_gift_gold"), number(row, "award_silver"), number(row, "energy")};
  return book;
}

void beginLogin(AccountState& state, std::int64_t nowMs) {
  const std::int64_t today = dayOf(nowMs);
  // With a negative awardDay the fields stand as the account brought them; a further login on the
  // same day changes no flags either. The run of days survives if the last claim was yesterday:
  // with today 100, a claim on day 99 keeps it and one on day 98 sets it to 0.
  if (state.awardDay >= 0 && state.awardDay != today) {
    // The flags of both sets are cleared, but only the seven-day count can be reset below; the
    // novice count goes on after missed days.
    for (const char* key : {"isSuccessiveAward", "isVipDailyAward", "isAmbritDailyAward", "isAward",
                            "isVipNoviceAward", "isAmbritNoviceAward", "isMalowayNoviceAward"})
      state.set(key, false);
    // A day without a claim breaks the run.
    if (dayOf(static_cast<std::int64_t>(state.getInt("lastSuccessiveTime")) * 1000) < today - 1)
      state.set("succesiveDays", 0);
  }
  state.awardDay = today;
  // The online award counts from the login: "nextAwardTime" is in minutes.
  const auto minutes = state.get("nextAwardTime");
  // A missing or non-numeric field means no wait, so the award is due at once. A negative one
  // means there is no award to wait for and becomes -1 below.
  const double wait = minutes.is_number() ? minutes.get<double>() : 0;
  // Each login starts the whole wait again: 0.5 minutes is due 30000 ms after NOWMS.
  state.onlineDueMs = wait < 0 ? -1 : nowMs + static_cast<std::int64_t>(wait * 60000);
}

// The second step is recognised by pendingShown alone, so TO_AWARD without a show before it is not
// on this road.
bool onPendingRoad(const AccountState& state, std::int32_t id, const amf::Value& request) {
  if (id == QXUpwardProtocol::SHOW_AWARD) return request["fightKey"].toText().empty() && flag(state, "notApplyAward");
  return id == QXUpwardProtocol::TO_AWARD && state.pendingShown;
}

// Any id other than SHOW_AWARD is taken as the paying step and not checked again, so call this
// only after onPendingRoad has returned true. Showing changes nothing but pendingShown and can be
// repeated.
HandlerAnswer pendingAward(AccountState& state, std::int32_t id, double nowSeconds) {
  if (id == QXUpwardProtocol::SHOW_AWARD) {
    state.pendingShown = true;
    return HandlerAnswer::answer(amf::Value::object({{"result", 888},
                                                     {"addSilver", PENDING_SILVER},
                                                     {"addExp", 0},
                                                     {"fragmengCount", 0},
                                                     {"addGiftGold", PENDING_GOLD},
                                                     {"itemInfoList", amf::Value::array({})},
                                                     {"isRandom", false},
                                                     {"medal", 1}}));
  }
  // Clearing this and "notApplyAward" closes both steps, so the same award cannot be shown or paid
  // again.
  state.pendingShown = false;
  state.set("gold", state.getInt("gold") + PENDING_GOLD);
  state.set("silver", state.getInt("silver") + PENDING_SILVER);
  state.set("notApplyAward", false);
  amf::Value body = amf::Value::object({{"result", 888}});
  // Fields the account does not have are left out of the answer instead of being sent as null.
  for (const char* key : {"gold", "silver", "energy", "exp", "equipmentFragment", "energyRecoveryTime", "crystalExp",
                          "randomStateNum", "lootSlotCount", "innSlotCount", "chapterAwardStateArray",
                          "finishTollgates", "finishSmallTollgates"})
    if (!state.get(key).is_null()) body.set(key, scenarioValue(state.get(key), nowSeconds));
  // These two go out under other names than the account stores them by, so they cannot join the
  // loop above.
  body.set("manor_lv", state.getInt("manorLvl"));
  body.set("castleDecorationSlotCount", state.getInt("castleDecorSlotCount"));
  body.set("awardUpdateInfo", amf::Value::object({{"award", amf::Value::object({{"tollgateId", 0}, {"LevelUp", false}})},
                                                  {"isFinishNewTollgate", false}}));
  return HandlerAnswer::answer(std::move(body));
}

// Each handler holds its own share of the book, which therefore lives as long as the handlers that
// read it.
void addHandlers(HandlerTable& table, std::shared_ptr<const AwardBook> book, NowMs now) {
  table[QXUpwardProtocol::SUCCESSIVE_AWARD] = [book, now](AccountState& state, const amf::Value&) {
    return dayClaim(state, *book, kSevenDay, false, now());
  };
  table[QXDownwardProtocol::NOVICE_AWARD] = [book, now](AccountState& state, const amf::Value&) {
    return dayClaim(state, *book, kNovice, true, now());
  };
  table[QXUpwardProtocol::VIP_AMBRIT_DAILY_AWARD] = [book](AccountState& state, const amf::Value& request) {
    return memberClaim(state, *book, kSevenDay, request);
  };
  table[QXDownwardProtocol::VIP_AMBRIT_MALOWAY_NOVICE_AWARD] = [book](AccountState& state, const amf::Value& request) {
    HandlerAnswer out = memberClaim(state, *book, kNovice, request);
    // memberClaim sends only the VIP and Ambrit flags, so the third one is added here, and only
    // when there is a body to add it to.
    if (out.body) out.body->set("isMalowayNoviceAward", flag(state, "isMalowayNoviceAward"));
    return out;
  };
  table[QXUpwardProtocol::ONLINE_AWARD] = [book, now](AccountState& state, const amf::Value& request) {
    const std::int32_t id = request["id"].toInt();
    // Only the current award can be claimed, so they are taken in order. After the last one the
    // current id is 0, which the first test refuses even though it would match.
    if (id <= 0 || id != state.getInt("currentOnlineId"))
      return HandlerAnswer::refusal(AWARD_NOT_DUE, "online award " + request["id"].toText() + " is not the current one");
    // -1 means nothing is left to wait for. The leeway lets a claim due at 600000 ms through from
    // 598000 ms on.
    if (state.onlineDueMs < 0 || now() + ONLINE_LEEWAY_MS < state.onlineDueMs)
      return HandlerAnswer::refusal(AWARD_NOT_DUE, "online award " + std::to_string(id) + " not due yet");
    const auto gift = book->onlineGift.find(id);
    amf::Value body = granted(state, *book, gift == book->onlineGift.end() ? 0 : gift->second);
    // Taken flags: the highest bit of byte 0 is award 1.
    auto flags = state.get("onlineAward");
    std::vector<std::uint8_t> bytes;
    if (flags.is_object() && flags.contains("$bytes")) bytes = flags["$bytes"].get<std::vector<std::uint8_t>>();
    const auto index = static_cast<std::size_t>(id - 1);
    // The array grows only as far as the award needs: award 9 has index 8, so it needs a second
    // byte, and earlier flags are kept.
    if (bytes.size() <= index / 8) bytes.resize(index / 8 + 1, 0);
    // Award 3 has index 2 and sets 0x20 in byte 0; award 9 sets 0x80 in byte 1.
    bytes[index / 8] = static_cast<std::uint8_t>(bytes[index / 8] | (0x80 >> (index % 8)));
    state.set("onlineAward", nlohmann::json{{"$bytes", bytes}});
    // Without a row for the following id the series ends: id 0 and -1 minutes are stored, and a
    // later login turns that -1 into "nothing due" again.
    const auto next = book->onlineMinutes.find(id + 1);
    const std::int32_t nextId = next == book->onlineMinutes.end() ? 0 : id + 1;
    const std::int32_t minutes = next == book->onlineMinutes.end() ? -1 : next->second;
    state.set("currentOnlineId", nextId);
    state.set("nextAwardTime", minutes);
    // The next wait runs from this claim: 5 minutes gives now plus 300000 ms. The 64-bit factor
    // keeps long waits from overflowing.
    state.onlineDueMs = minutes < 0 ? -1 : now() + std::int64_t{minutes} * 60000;
    body.set("onlineAward", amf::Value::byteArray(bytes));
    body.set("nextOnlineId", nextId);
    body.set("nextAwardTime", minutes);
    return HandlerAnswer::answer(std::move(body));
  };
  table[QXUpwardProtocol::RECEIVE_RECHARGE_AWARD] = [book](AccountState& state, const amf::Value& request) {
    if (request["type"].toInt() != 1)
      return HandlerAnswer::refusal(AWARD_NOT_DUE, "first-recharge award of type " + request["type"].toText());
    // 0 is not yet open, 1 can be claimed, and every other value counts as taken; a paid claim
    // moves 1 to 2.
    const std::int32_t recharge = state.getInt("firstRechargeAwardState");
    if (recharge == 0) return HandlerAnswer::refusal(AWARD_NOT_DUE, "no recharge yet");
    if (recharge != 1) return HandlerAnswer::refusal(AWARD_TAKEN, "the first-recharge gift is taken");
    amf::Value body = granted(state, *book, FIRST_RECHARGE_GIFT);
    state.set("firstRechargeAwardState", 2);
    body.set("firstRechargeAwardState", 2);
    return HandlerAnswer::answer(std::move(body));
  };
}

}  // namespace awards
