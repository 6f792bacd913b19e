/*
 * Connects the shared event channel with the store proxy in both directions. Channel requests
 * arrive in onLogin and onPay, proxy events in onProxyEvent, which answers payments, exits the
 * application or passes the event to the launcher. waitingPays_ links the two sides by counting
 * payments that still need an answer.
 */
#include "launcher/store/StoreChannelService.h"

#include <string>

#include "launcher/QXAppStatus.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/QXChannelData.h"
#include "launcher/QXEventName.h"
#include "launcher/store/UserProxyVindel.h"
#include "runtime/Log.h"

// The proxy must not be null: it is used here and in the destructor without a check.
StoreChannelService::StoreChannelService(std::shared_ptr<UserProxyVindel> proxy) : proxy_(std::move(proxy)) {
  proxy_->onUserEvent = [this](const UserEvent& event) { onProxyEvent(event); };
}

StoreChannelService::~StoreChannelService() {
  proxy_->onUserEvent = nullptr;
  QXCenterEventDispatcher& channel = QXCenterEventDispatcher::self();
  // The channel is reached through a shared accessor and its listeners hold a raw this, so they
  // are removed by the same owner key that start registered.
  channel.removeEventListener(QXEventName::APP_LOGIN, this);
  channel.removeEventListener(QXEventName::APP_PAY, this);
}

void StoreChannelService::start() {
  QXCenterEventDispatcher& channel = QXCenterEventDispatcher::self();
  channel.addEventListener(QXEventName::APP_LOGIN, this, [this](const QXAnyDataEvent& e) { onLogin(e); });
  channel.addEventListener(QXEventName::APP_PAY, this, [this](const QXAnyDataEvent& e) { onPay(e); });
  // Comes last, so the channel is already served when the SDK begins to report.
  proxy_->initSDK();
}

void StoreChannelService::onLogin(const QXAnyDataEvent&) {
  runtime::trace(runtime::LogLevel::Info, "[store]app_login answered");
  // The requester must be listening for the result before it sends the request, because this
  // answer arrives inside that dispatch.
  QXCenterEventDispatcher::self().dispatchEvent(
      QXAnyDataEvent(QXEventName::APP_LOGIN_RESULT, proxy_->loginValues()));
}

void StoreChannelService::onPay(const QXAnyDataEvent& event) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing.
  // Such a request fails at once and is never counted as waiting.
  const auto* request = std::any_cast<QXAppPayRequest>(&event.data);
  if (request == nullptr) {
    QXCenterEventDispatcher::self().dispatchEvent(
        QXAnyDataEvent(QXEventName::APP_PAY_RESULT, QXAppPayResult{QXAppPayResult::FAILED, std::nullopt}));
    return;
  }
  // Counted before the call, so a result reported from inside pay still finds its request waiting.
  ++waitingPays_;
  proxy_->pay(request->productId, request->productName, request->productPrice, request->productOrignalPrice,
              request->productCount, request->payDescription);
}

void StoreChannelService::onProxyEvent(const UserEvent& event) {
  if (event.type == UserEvent::PAY_RESUTL) {
    answerPay(QXAppPayResult::PAID, event);
  } else if (event.type == UserEvent::PAY_CANCAL) {
    answerPay(QXAppPayResult::CANCELLED, event);
  } else if (event.type == UserEvent::PAY_ERROR) {
    answerPay(QXAppPayResult::FAILED, event);
  } else if (event.type == UserEvent::SDK_EXIT) {
    runtime::trace(runtime::LogLevel::Info, "[store]exit");
    QXAppStatus::exitApp();
  } else if (auto listener = onLauncherEvent) {
    listener(event);
  }
}

void StoreChannelService::answerPay(int code, const UserEvent& event) {
  // After two requests the count is 2, so two pay events are answered and a third is dropped.
  if (waitingPays_ == 0) return;  // a pay nobody asked for through the channel
  --waitingPays_;
  QXAppPayResult result{code, std::nullopt};
  // The record is attached whenever the event carries one, whatever the code; otherwise info stays
  // empty.
  if (const auto* record = std::any_cast<QXPayRecord>(&event.data)) result.info = *record;
  runtime::trace(runtime::LogLevel::Info, "[store]app_pay_result " + std::to_string(code));
  QXCenterEventDispatcher::self().dispatchEvent(QXAnyDataEvent(QXEventName::APP_PAY_RESULT, result));
}
