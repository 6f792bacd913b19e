#pragma once
// Login awards. The login merge sets its static fields; the rewards issue
// adds the award screens and "openLoginAwardRequest".
#include <cstdint>

class QXContinueLoginAwardManager {
 public:
  QXContinueLoginAwardManager() = default;

  // Fields of the current context.
  static bool& isHasMenu();
  static bool& isAward();
  // Milliseconds.
  static double& noviceAwardLastTime();
  static std::int32_t& noviceAwardCount();
  static bool& isVipNoviceAward();
  static bool& isAmbritNoviceAward();
  static bool& isMalowayNoviceAward();
};
