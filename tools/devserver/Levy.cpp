/*
 * Answers silver levies, the clearing of their cool-down, and joining or leaving the seat channel.
 * LevyBook turns the recharged gold into a VIP level, and that level's row sets the silver bonus
 * and the cap on enforced levies. The levy and cool-down handlers check first, then write the
 * account state, and finally build the answer from the state they have just written. The seat
 * contest is shared by the handlers and supplies the hit that decides the lucky silver.
 */
#include "tools/devserver/Levy.h"

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;

namespace levy {

LevyBook LevyBook::fromContent(const std::filesystem::path& content) {
  LevyBook book;
  for (const auto& row : contenttable::readTable(content / "rsc/settings/base_data/vip_info.txt"))
    book.vip[contenttable::number(row, "vip_lvl")] = {contenttable::number(row, "need_recharge"),
                                                      contenttable::number(row, "collect_silver"),
                                                      contenttable::number(row, "gold_collect_count")};
  return book;
}

// Looks at every row instead of stopping at the first one out of reach, so the thresholds need not
// rise with the level. If no row is reached the level is 0.
std::int32_t LevyBook::vipLevel(std::int32_t rechargeGold) const {
  std::int32_t level = 0;
  for (const auto& [lvl, row] : vip)
    if (rechargeGold >= row.needRecharge) level = std::max(level, lvl);
  return level;
}

std::int32_t LevyBook::enforceCap(std::int32_t vipLvl) const {
  const auto it = vip.find(vipLvl);
  // A count of 0 in the row means the default cap, not that enforced levies are forbidden.
  return it == vip.end() || it->second.goldCollectCount == 0 ? DEFAULT_ENFORCE_CAP : it->second.goldCollectCount;
}

namespace {

HandlerAnswer answered(amf::Value body) {
  body.set("result", amf::Value(888));
  return HandlerAnswer::answer(std::move(body));
}

// Reads the balances at the time of the call, so it has to run after the changes are stored.
amf::Value levyFields(const AccountState& state) {
  return amf::Value::object({{"silver", state.getInt("silver")},
                             {"gold", state.getInt("gold")},
                             {"collectCount", state.getInt("collectCount")},
                             {"collectGoldNum", state.getInt("collectGoldNum")},
                             {"collectCountDown", state.getInt("collectCountDown")},
                             {"collectRecoveryCountDown", state.getInt("collectRecoveryCountDown")},
                             {"collectStatus", state.get("collectStatus") != false}});
}

HandlerAnswer impose(AccountState& state, SeatContest& seats, const LevyBook& book, bool robbery) {
  const std::int32_t vip = book.vipLevel(state.getInt("rechargeGold"));
  const std::int32_t enforced = state.getInt("collectGoldNum");
  // The price grows with use: the first enforced levy is free, the second costs 2 gold, the third
  // 4.
  const std::int32_t cost = 2 * enforced;
  if (robbery) {
    if (enforced >= book.enforceCap(vip))
      return HandlerAnswer::refusal(ENFORCE_CAP_REACHED, "the VIP level's enforced levies are used up");
    if (state.getInt("gold") < cost) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "not enough gold to enforce a levy");
  } else if (state.getInt("collectCount") <= 0) {
    return HandlerAnswer::refusal(NO_LEVY_LEFT, "no levy left today");
  }
  // Asked once, after all refusals, so that the reported seat and the lucky silver rest on the
  // same hit.
  const std::int32_t hit = seats.countNow();
  const std::int32_t lucky = SeatContest::luckyType(hit);
  const auto row = book.vip.find(vip);
  const std::int32_t bonus = row == book.vip.end() ? 0 : row->second.collectSilver;
  // Multiplies before dividing, so the percentage is not lost in whole numbers: a bonus of 15
  // gives 200 * 115 / 100 = 230.
  const std::int32_t silver = LEVY_SILVER * (100 + bonus) / 100;
  // The lucky part comes on top of the base: with 230 silver and a lucky value of 2 it is 460, so
  // 690 are added in total.
  const std::int32_t luckySilver = silver * lucky;
  if (robbery) {
    state.set("gold", state.getInt("gold") - cost);
    state.set("collectGoldNum", enforced + 1);
  } else {
    state.set("collectCount", state.getInt("collectCount") - 1);
  }
  state.set("silver", state.getInt("silver") + silver + luckySilver);
  // The seconds add up instead of starting over: two levies from 0 leave 120.
  state.set("collectCountDown", state.getInt("collectCountDown") + LEVY_COOL_SECONDS);
  amf::Value body = levyFields(state);
  body.set("isRobbery", robbery);
  body.set("silverDelta", silver + luckySilver);
  body.set("hitSeat", hit);
  body.set("luckyType", lucky);
  body.set("luckySilver", luckySilver);
  return answered(std::move(body));
}

// Resets the countdown and sets "collectStatus" together, since the answer reports both.
HandlerAnswer clearCoolDown(AccountState& state) {
  const std::int32_t gold = state.getInt("gold");
  if (gold < COOL_DOWN_PRICE) return HandlerAnswer::refusal(NOT_ENOUGH_GOLD, "not enough gold to clear the cool-down");
  state.set("gold", gold - COOL_DOWN_PRICE);
  state.set("collectCountDown", 0);
  state.set("collectStatus", true);
  return answered(levyFields(state));
}

}  // namespace

void addHandlers(HandlerTable& table, SeatContest& seats, std::shared_ptr<const LevyBook> book) {
  // SEATS is captured by reference and must outlive the table; the book is kept alive by the
  // shared pointer.
  table[Up::SILVER_IMPOSE] = [&seats, book](AccountState& state, const amf::Value& request) {
    return impose(state, seats, *book, request["isRobbery"].toBool());
  };
  table[Up::COLLECTION_COOL_DOWN] = [](AccountState& state, const amf::Value&) { return clearCoolDown(state); };
  table[Up::JOIN_SEAT_CHANNEL] = [&seats](AccountState& state, const amf::Value&) {
    // The flag is a plain member of the account state, not one of the keyed values written with
    // state.set.
    state.inSeatChannel = true;
    return answered(seats.joinAnswer(seats.watchers()));
  };
  table[Up::LEAVE_SEAT_CHANNEL] = [](AccountState& state, const amf::Value&) {
    state.inSeatChannel = false;
    return answered(amf::Value::object({}));
  };
}

}  // namespace levy
