#pragma once
// The four event names of the launcher-game channel.

struct QXEventName {
  static constexpr const char* APP_LOGIN = "app_login";
  static constexpr const char* APP_LOGIN_RESULT = "app_login_result";
  static constexpr const char* APP_PAY = "app_pay";
  static constexpr const char* APP_PAY_RESULT = "app_pay_result";
};
