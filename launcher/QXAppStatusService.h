#pragma once
// The core's device interface (IAppStatus) over the shared static hooks of
// QXAppStatus: the back handler, activation and deactivation, the store SDK's
// exit flag and exit, and the floating button. What acts depends on the device QXAppStatus was given.
#include "core/IAppStatus.h"

class QXAppStatusService final : public IAppStatus {
 public:
  void setBackHandler(std::function<void()> handler) override;
  void setActivateHandler(std::function<void()> handler) override;
  void setDeactivateHandler(std::function<void()> handler) override;
  bool useSDKExit() const override;
  void exit() override;
  void hideFloatButton() override;
};
