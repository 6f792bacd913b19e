#pragma once
#include <string_view>

// How the core tells the player that something went wrong, by the key of a
// local message. The UI layer implements it with its scrolling warning.
class IPlayerNotice {
 public:
  virtual ~IPlayerNotice() = default;
  virtual void showScrollWarning(std::string_view localMessageKey) = 0;
};
