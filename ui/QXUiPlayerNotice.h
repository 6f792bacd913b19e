#pragma once
#include "core/IPlayerNotice.h"

// The core's warnings to the player, shown as scrolling warning lines.
class QXUiPlayerNotice final : public IPlayerNotice {
 public:
  void showScrollWarning(std::string_view localMessageKey) override;
};
