#pragma once
// The game's time zone: every time of day and date of the tables (activity
// windows, opening hours, the ranking's refresh hour) is read in it against
// the server time, whatever zone the device is set to. A setting
// ("gameTimeZone" of the configuration, a POSIX TZ text); the game's own is
// UTC+8. It becomes the process's zone once, at start-up, before any thread
// starts, so that every calendar read of the program follows it.
#include <string>
#include <string_view>

namespace runtime {

class GameTimeZone {
 public:
  static constexpr std::string_view DEFAULT = "CST-8";

  // Makes ZONE (empty: the default) the process's zone; a text that is not a
  // plausible TZ value is refused (logged) and the default is used. Returns
  // the zone in force.
  static std::string apply(std::string_view zone);
  // Letters, digits and the TZ punctuation, at most 64 characters.
  static bool plausible(std::string_view zone);
};

}  // namespace runtime
