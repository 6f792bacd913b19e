#pragma once
// The screens a failed reply of the game server link touches: the scrolling
// warning, the wait window and the arena screen.
#include <functional>

#include "network/QXLinkServices.h"

class QXUiLinkUi final : public QXLinkUi {
 public:
  // The wait window belongs to the entry application; it hands its close here.
  explicit QXUiLinkUi(std::function<void()> closeWaitWindow = {}) : closeWaitWindow_(std::move(closeWaitWindow)) {}

  void scrollWarn(const std::string& text) override;
  void closeWaitWindow() override;
  void closeArenaScreen() override;

 private:
  std::function<void()> closeWaitWindow_;
};
