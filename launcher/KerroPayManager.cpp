/*
 * Takes a recharge from a requested price to the updated gold. The request and its result travel
 * as events on the center dispatcher; a paid result is matched by amount to a recharge offer and
 * reported to the game server. The server's push arrives separately on the function bus and is
 * handed to the service callbacks. The current context holds the manager that instance() returns.
 */
#include "launcher/KerroPayManager.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/QXChannelData.h"
#include "launcher/QXEventName.h"
#include "launcher/QXLoadConfig.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;

namespace {
const char kPush = 0;

struct PayManagerSlot {
  KerroPayManager* manager = nullptr;
};

// The id of the recharge offer whose money is `amount`, or 0.
std::int32_t offerOfAmount(double amount) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !registry->rechargeLoader) return 0;
  // The comparison is exact, so 49.99 does not match a row of 50; if two rows have the same money,
  // the first one wins.
  for (const auto& row : registry->rechargeLoader->getValues())
    if (static_cast<double>(row->money) == amount) return row->id;
  return 0;
}
}  // namespace

KerroPayManager* KerroPayManager::instance() {
  PayManagerSlot* slot = QXContext::current().findSlot<PayManagerSlot>();
  return slot ? slot->manager : nullptr;
}

KerroPayManager::KerroPayManager() {
  QXContext::current().slot<PayManagerSlot>().manager = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::RECHARGE_PAY_KERRO_GOLD), QXFunctionId{this, &kPush},
                        [this](const QXFunctionArgs& args) { onRechargePush(args.get<Value>(0)); });
}

KerroPayManager::~KerroPayManager() {
  // A newer manager may have taken the slot, so it is emptied only while it still points here.
  if (PayManagerSlot* slot = QXContext::current().findSlot<PayManagerSlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
  // The listener captures `this`, so it must not outlive the object.
  QXCenterEventDispatcher::self().removeEventListener(QXEventName::APP_PAY_RESULT, this);
}

void KerroPayManager::sendPayRequestToSDK(std::int32_t price, std::int32_t rechargeId) {
  QXCenterEventDispatcher& channel = QXCenterEventDispatcher::self();
  // Listening starts before the request is dispatched, so a result that comes during dispatchEvent
  // is not missed.
  channel.addEventListener(QXEventName::APP_PAY_RESULT, this,
                           [this](const QXAnyDataEvent& event) { onPayResult(event); });
  if (!channel.hasEventListener(QXEventName::APP_PAY)) {
    // Nobody would ever answer: say so now rather than wait without end.
    runtime::trace(runtime::LogLevel::Warn, "[pay]no store serves app_pay");
    QXScrollMessage::warn(PAY_ERROR);
    return;
  }
  QXAppPayRequest request;
  request.productName = QXSession::localUserID().value_or("");
  request.productPrice = price;
  const std::string kind = services_.addressKind ? services_.addressKind() : "ip";
  const auto& config = QXSession::xmlConfig();
  const std::string address = config ? config->getConfigInfoByUrl("appServer." + kind).text() : std::string();
  // Server address, comma, offer id: offer 2 gives "host,2", or ",2" when no configuration is
  // loaded.
  request.payDescription = address + "," + std::to_string(rechargeId);
  runtime::trace(runtime::LogLevel::Info, "[pay]app_pay " + std::to_string(price) + " for offer " +
                                              std::to_string(rechargeId));
  channel.dispatchEvent(QXAnyDataEvent(QXEventName::APP_PAY, request));
}

void KerroPayManager::onPayResult(const QXAnyDataEvent& event) {
  const auto* result = std::any_cast<QXAppPayResult>(&event.data);
  // A payload of another type makes any_cast return null and is logged as FAILED; any code but
  // PAID, or a paid result without a record, ends here too.
  if (result == nullptr || result->code != QXAppPayResult::PAID || !result->info) {
    runtime::trace(runtime::LogLevel::Info,
                   "[pay]app_pay_result " + std::to_string(result ? result->code : QXAppPayResult::FAILED));
    QXScrollMessage::warn(PAY_ERROR);
    return;
  }
  const QXPayRecord& record = *result->info;
  // The offer follows from the amount paid, not from the id that was requested; an amount no row
  // has sends nothing to the server.
  const std::int32_t offer = offerOfAmount(record.orderAmount);
  if (offer == 0) {
    QXScrollMessage::warn(AMOUNT_UNKNOWN);
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[pay]paid order " + record.orderId + ", offer " + std::to_string(offer));
  BattlePanelRequests::send(QXUpwardProtocol::KERRO_PAY, Value::object({{"orderId", Value(record.orderId)},
                                                                        {"RMB", Value(record.orderAmount)},
                                                                        {"id", Value(offer)}}));
}

void KerroPayManager::onRechargePush(const Value& body) {
  const std::int32_t state = body["firstRechargeAwardState"].toInt();
  if (services_.setGold) services_.setGold(body["gold"].toInt());
  if (services_.setFirstRechargeAwardState) services_.setFirstRechargeAwardState(state);
  if (services_.setRechargeGold) services_.setRechargeGold(body["rechargeGold"].toInt());
  // Runs after the setters, so whatever refreshes on it can already read the new values.
  if (state == 1) QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_RECEIVE_BTN);
}
