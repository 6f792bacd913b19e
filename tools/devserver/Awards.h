#pragma once
// The dev server's award answers from the account state, kept in the login
// fields so that a second login shows them: the day claims of the seven-day
// (20091) and novice (20169) login awards and their membership claims
// (20109, 20170: 1 VIP, 2 Ambrit, 3 Maloway), the online award (20058, due
// once its waiting time since the login has passed) and the first-recharge
// gift (20183, once the first recharge has opened it). A claim already
// taken, not due or unknown is refused; every granted gift adds its gold,
// silver and energy and names itself in "gifts".
//
// A new day (on the server's wall clock) found at a login clears the day's
// taken flags; a day missed between two claims starts the run of days again.
// The VIP gift is 1300 + the VIP level and the first-recharge gift 1401, as
// the sample formulas "vip_login_award" and "vip_first_award" say; the
// membership gifts of Ambrit and Maloway need a membership, which the demo
// accounts do not have.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "tools/devserver/HandlerTable.h"

namespace awards {

struct Gift {
  std::int32_t gold = 0;
  std::int32_t silver = 0;
  std::int32_t energy = 0;
};

// What the answers read of the content; empty without one.
struct AwardBook {
  std::map<std::int32_t, std::int32_t> dayGift;        // day (1..7) -> seven-day gift
  std::map<std::int32_t, std::int32_t> noviceDayGift;  // day (1..7) -> novice gift
  std::map<std::int32_t, std::int32_t> onlineGift;     // online award id -> gift
  std::map<std::int32_t, std::int32_t> onlineMinutes;  // online award id -> minutes to wait for it
  std::map<std::int32_t, Gift> gifts;

  // Throws std::runtime_error when a table cannot be read.
  static AwardBook fromContent(const std::filesystem::path& content);
};

using NowMs = std::function<std::int64_t()>;  // wall clock, ms since 1970

void addHandlers(HandlerTable& table, std::shared_ptr<const AwardBook> book, NowMs now);
// The gift's gold, silver and energy added to the account; the answer body
// with the new totals and "gifts" naming it.
runtime::amf::Value grantGift(AccountState& state, const AwardBook& book, std::int32_t giftId);
// At a login, before its parts go out: a new day's flags, the online award's clock.
void beginLogin(AccountState& state, std::int64_t nowMs);

// The pending battle award of an account whose login says "notApplyAward":
// 20016 with an empty fight key shows it, 20018 then applies it (the
// totals and the account's progress as a battle's award answer carries
// them) and clears the flag. True when REQUEST (id ID) is on that road.
bool onPendingRoad(const AccountState& state, std::int32_t id, const runtime::amf::Value& request);
HandlerAnswer pendingAward(AccountState& state, std::int32_t id, double nowSeconds);
constexpr std::int32_t PENDING_GOLD = 10;
constexpr std::int32_t PENDING_SILVER = 500;

constexpr std::int32_t VIP_GIFT_BASE = 1300;
constexpr std::int32_t FIRST_RECHARGE_GIFT = 1401;
// Dev server only: shown as the error's number.
constexpr std::int32_t AWARD_TAKEN = 2701;
constexpr std::int32_t AWARD_NOT_DUE = 2702;
constexpr std::int32_t NOT_A_MEMBER = 2703;
// Seconds early a claim may come (the client's count-down ticks every 200 ms).
constexpr std::int64_t ONLINE_LEEWAY_MS = 2000;

}  // namespace awards
