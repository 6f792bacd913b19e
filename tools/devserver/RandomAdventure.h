#pragma once
// The dev server's random adventure, kept per account: the offer held (three
// random tollgates of the content, those story rows outside every customs,
// each with a star from 1 to 10 drawn by the server's seeded generator), the
// fights left ("randomStateNum") and the fights bought today
// ("randomBuyCount"), both login fields. The account's "adventure" block of
// the scenario may set "randomMaxStar" (5), the best star an automatic fight
// may settle.
//
//   20011 {}                       the offer held (drawn at the first ask)
//   20011 {isGoldRefurbish: true}  a new offer for "random_gold" (10 x the
//                                  best star) gold; refused without the gold
//                                  or from 10 stars on
//   20181                          one more fight for "random_state_add_gold"
//                                  (10 x the purchase number) gold, purchases
//                                  1 to "random_state_max_add" (5)
//   20010 {isRandom: true}         a tollgate of the offer, one fight left
//                                  spent; an automatic fight (autoRandom)
//                                  needs VIP 2 and a star within
//                                  "randomMaxStar" and is settled at once as
//                                  won; the next offer is drawn
// The prices follow the content's formulas of the same names.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "network/ProtocolErrorCode.h"
#include "runtime/amf/Value.h"
#include "tools/devserver/HandlerTable.h"

namespace randomadventure {

constexpr std::int32_t MAX_STAR = 10;
constexpr std::int32_t OFFERS = 3;
constexpr std::int32_t MAX_PURCHASES = 5;
constexpr std::int32_t AUTO_FIGHT_VIP = 2;
constexpr std::int32_t NOT_ENOUGH_GOLD = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t BUY_LIMIT = ProtocolErrorCode::BUY_COUNT_IS_MAX;
constexpr std::int32_t NO_FIGHT = ProtocolErrorCode::TOLLGATE_NOT_FIGHT;
constexpr std::int32_t NOT_VIP = ProtocolErrorCode::BUY_ITEM_VIP_NOT_ENOUGH;

inline std::int32_t refreshPrice(std::int32_t bestStar) { return 10 * bestStar; }
inline std::int32_t purchasePrice(std::int32_t purchaseNumber) { return 10 * purchaseNumber; }

struct RandomBook {
  std::vector<std::int32_t> tollgates;  // the random tollgates, by id
  std::shared_ptr<std::mt19937> draws;
  // The VIP level of a recharge (the login's "rechargeGold"), as the client works it out.
  std::function<std::int32_t(std::int32_t rechargeGold)> vipOf;
};

void addHandlers(HandlerTable& table, std::shared_ptr<const RandomBook> book);

// The fight key's checks and costs of a random fight: a refusal, or the
// answer's fields {tollgateId, isRandom, autoRandom} (the caller adds the key).
HandlerAnswer startFight(AccountState& state, const RandomBook& book, const runtime::amf::Value& request);

// The best star of the account's offer (0 before the first).
std::int32_t bestStar(const AccountState& state);

}  // namespace randomadventure
