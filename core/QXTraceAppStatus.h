#pragma once
// The device until the launcher kit lands: the back key is kept, exit is traced.
#include "core/IAppStatus.h"

class QXTraceAppStatus final : public IAppStatus {
 public:
  void setBackHandler(std::function<void()> handler) override { backHandler_ = std::move(handler); }
  // No device here: nothing ever leaves the application.
  void setActivateHandler(std::function<void()>) override {}
  void setDeactivateHandler(std::function<void()>) override {}
  bool useSDKExit() const override { return false; }
  void exit() override;
  void hideFloatButton() override {}

 private:
  std::function<void()> backHandler_;
};
