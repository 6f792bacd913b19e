/*
 * Credits a paid store order to the account that asks. The handler has the desk take the order,
 * then raises gold and recharge in the account, and sends the new totals both into the state and
 * out as a push beside the short answer.
 */
#include "tools/devserver/StorePay.h"

#include <cmath>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/numbers.h"
#include "tools/devserver/StoreDesk.h"

namespace amf = runtime::amf;

namespace storepay {

void addHandlers(HandlerTable& table, StoreDesk& desk) {
  // The desk is held by reference and must outlive the table's handlers.
  table[QXUpwardProtocol::KERRO_PAY] = [&desk](AccountState& state, const amf::Value& request) {
    const std::string orderId = request["orderId"].toText();
    const double amount = request["RMB"].toNumber();
    // takeOrder must stay last: it uses the order up, so an amount refused after it would lose the
    // payment.
    if (!std::isfinite(amount) || amount <= 0 || amount > 100000 ||
        !desk.takeOrder(orderId, state.userid(), amount))
      return HandlerAnswer::refusal(ORDER_REFUSED, "no paid order " + orderId + " of this amount waits");
    // 6 units buy 60 gold; the limit above keeps this product at 1000000 or less.
    const std::int32_t bought = runtime::cutInt32(amount * GOLD_PER_UNIT);
    const std::int32_t recharged = state.getInt("rechargeGold");
    const std::int32_t gold = state.getInt("gold") + bought;
    state.set("gold", gold);
    state.set("rechargeGold", recharged + bought);
    // The first recharge opens the first-recharge gift; a claimed gift stays claimed.
    if (state.getInt("firstRechargeAwardState") == 0) state.set("firstRechargeAwardState", 1);
    HandlerAnswer out = HandlerAnswer::answer(amf::Value::object({{"result", 888}}));
    out.pushes.emplace_back(QXDownwardProtocol::RECHARGE_PAY_KERRO_GOLD,
                            amf::Value::object({{"result", 888},
                                                {"gold", gold},
                                                {"firstRechargeAwardState", state.getInt("firstRechargeAwardState")},
                                                {"rechargeGold", state.getInt("rechargeGold")}}));
    return out;
  };
}

}  // namespace storepay
