#include "launcher/QXAppStatusService.h"

#include "launcher/QXAppStatus.h"

void QXAppStatusService::setBackHandler(std::function<void()> handler) {
  QXAppStatus::setBackHandler(std::move(handler));
}

bool QXAppStatusService::useSDKExit() const { return QXAppStatus::useSDKExit; }

void QXAppStatusService::exit() { QXAppStatus::exit(); }

void QXAppStatusService::hideFloatButton() {
  if (QXAppStatus::hideFloatButton) QXAppStatus::hideFloatButton();
}
