#pragma once
// What a store SDK's user proxy reports to the launcher.
#include <any>
#include <string>

struct UserEvent {
  static constexpr const char* SDK_INIT = "sdk_init";
  static constexpr const char* LOGIN_RESUTL = "login_result";
  static constexpr const char* PAY_RESUTL = "pay_result";
  static constexpr const char* PAY_CANCAL = "pay_cancal";
  static constexpr const char* PAY_ERROR = "pay_error";
  static constexpr const char* SDK_EXIT = "sdk_exit";
  // The store login gave up after its retries; the launcher asks the player.
  static constexpr const char* LOGIN_FAILED = "login_failed";
  static constexpr const char* UPDATE_NOT = "update_not";
  static constexpr const char* UPDATE_MUST = "update_must";

  std::string type;
  std::any data;
};
