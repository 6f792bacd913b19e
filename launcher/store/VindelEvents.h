/*
 * Names the event codes by which a status is told apart. UserProxyVindel::onStatus compares the
 * code's text with four of them, for init, login, pay and game exit, and lets the others pass
 * without effect.
 */
#pragma once
// The status codes of the store SDK's native extension.

struct VindelEvents {
  static constexpr const char* VINDEL_SDK_STATUS = "VindelInit";
  static constexpr const char* VINDEL_LOGIN_STATUS = "VindelLogin";
  static constexpr const char* VINDEL_LOGOUT_STATUS = "VindelExit";
  static constexpr const char* VINDEL_PAY_STATUS = "VindelPay";
  static constexpr const char* VINDEL_ANTI_STATUS = "VindelAntiAddiction";
  static constexpr const char* VINDEL_BBS_STATUS = "VindelEnterBBS";
  // Differs from the logout code "VindelExit" above only by its ending, so codes must be compared
  // whole.
  static constexpr const char* VINDEL_EXITGAME_STATUS = "VindelExitGame";
  static constexpr const char* VINDEL_QUICKPLAY_STATUS = "VindelQuickPlay";
  static constexpr const char* VINDEL_REALNAME_STATUS = "VindelRealNameReg";
  static constexpr const char* VINDEL_SWITCH_STATUS = "VindelSwitchAccount";
  static constexpr const char* VINDEL_TRYACCOUNT_STATUS = "VindelTryAccountReg";
  static constexpr const char* VINDEL_TRYPLAY_STATUS = "VindelTryPlay";
};
