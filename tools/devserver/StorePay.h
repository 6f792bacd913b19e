#pragma once
// The dev server's store payment: KERRO_PAY (20178) {orderId, RMB, id}
// credits an order the store reported paid for this account, once, with
// RMB x 10 gold and as much recharge, and pushes RECHARGE_PAY_KERRO_GOLD
// (30020) {gold, firstRechargeAwardState, rechargeGold}; a recharge makes
// an untouched first-recharge gift (0) claimable (1). Any other order is refused.
#include "tools/devserver/HandlerTable.h"

class StoreDesk;

namespace storepay {

constexpr std::int32_t GOLD_PER_UNIT = 10;
constexpr std::int32_t ORDER_REFUSED = 2501;

void addHandlers(HandlerTable& table, StoreDesk& desk);

}  // namespace storepay
