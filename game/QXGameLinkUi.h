#pragma once
// The screens a failed reply touches, reached through the core's services.
#include "network/QXLinkServices.h"

class QXGameLinkUi final : public QXLinkUi {
 public:
  void scrollWarn(const std::string& text) override;
  void closeWaitWindow() override;
  void closeArenaScreen() override;
};
