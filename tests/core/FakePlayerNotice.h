#pragma once
#include <string>
#include <vector>

#include "core/IPlayerNotice.h"

// Keeps the keys of the warnings the core would show the player.
class FakePlayerNotice final : public IPlayerNotice {
 public:
  void showScrollWarning(std::string_view localMessageKey) override { shown.emplace_back(localMessageKey); }
  std::vector<std::string> shown;
};
