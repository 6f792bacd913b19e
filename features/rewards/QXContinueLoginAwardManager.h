#pragma once
// Login awards: the novice state of the login merge and the claim replies
// (static fields of the current context), the choice of the award screen on
// "openLoginAwardRequest" (flag, mode), heard for the manager's whole life,
// and whether an award of the applicable set is still due.
//
// With "isHasMenu" the novice set applies, otherwise the seven-day set of
// QXSession. Mode 1 opens the set's screen only while one of its four awards
// (day, VIP, Ambrit, Maloway) is not taken; any other mode opens it always.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/QXFunctionScope.h"

class QXContinueLoginAwardManager {
 public:
  QXContinueLoginAwardManager();

  // Fields of the current context.
  static bool& isHasMenu();
  static bool& isAward();
  // Milliseconds.
  static double& noviceAwardLastTime();
  static std::int32_t& noviceAwardCount();
  static bool& isVipNoviceAward();
  static bool& isAmbritNoviceAward();
  static bool& isMalowayNoviceAward();

  // True while an award of the applicable set is still due.
  static bool checkLoginAward();
  // The screen id that "openLoginAwardRequest" opens in MODE, or none.
  static std::optional<std::string_view> screenToOpen(std::int32_t mode);

 private:
  void onOpenRequest(bool flag, std::int32_t mode);

  QXFunctionScope bus_;
};
