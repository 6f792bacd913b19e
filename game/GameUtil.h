#pragma once
#include <string>

class GameUtil {
 public:
  static constexpr const char* SYSTEM_ALERT = "mc_systemAlert";

  // The fatal alert: stops both tick clocks (when the game has made them),
  // shows the text under the title "cozyPrompt", and ends the application on
  // whatever answer.
  static void showSystemAlert(const std::string& text);
};
