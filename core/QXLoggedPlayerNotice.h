#pragma once
#include "core/IPlayerNotice.h"

// Stands in for the scrolling warning before the UI exists: the key goes to the trace.
class QXLoggedPlayerNotice final : public IPlayerNotice {
 public:
  void showScrollWarning(std::string_view localMessageKey) override;
};
