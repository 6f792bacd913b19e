/*
 * Forwards each device call to the static members of QXAppStatus and keeps no state of its own, so
 * every instance acts on the same handlers and flag.
 */
#include "launcher/QXAppStatusService.h"

#include "launcher/QXAppStatus.h"

void QXAppStatusService::setBackHandler(std::function<void()> handler) {
  QXAppStatus::setBackHandler(std::move(handler));
}

void QXAppStatusService::setActivateHandler(std::function<void()> handler) {
  QXAppStatus::setActivateHandler(std::move(handler));
}

void QXAppStatusService::setDeactivateHandler(std::function<void()> handler) {
  QXAppStatus::setDeactivateHandler(std::move(handler));
}

bool QXAppStatusService::useSDKExit() const { return QXAppStatus::useSDKExit; }

void QXAppStatusService::exit() { QXAppStatus::exit(); }

void QXAppStatusService::hideFloatButton() {
  // The hook can be unset; the call then does nothing.
  if (QXAppStatus::hideFloatButton) QXAppStatus::hideFloatButton();
}
