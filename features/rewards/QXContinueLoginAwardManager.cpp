/*
 * Decides which of two login award screens a request opens, if any, and opens it. The award state
 * lives in the current context rather than in the manager, and isHasMenu selects both the set of
 * flags that is checked and the screen.
 */
#include "features/rewards/QXContinueLoginAwardManager.h"

#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "runtime/Log.h"

using runtime::amf::Value;

namespace {
const char kOpen = 0;

// One set per context, starting with nothing taken; the accessors below hand out references into
// it, so callers write the state through them.
struct LoginAwardSlot {
  bool isHasMenu = false;
  bool isAward = false;
  double noviceAwardLastTime = 0;
  std::int32_t noviceAwardCount = 0;
  bool isVipNoviceAward = false;
  bool isAmbritNoviceAward = false;
  bool isMalowayNoviceAward = false;
};
LoginAwardSlot& awards() { return QXContext::current().slot<LoginAwardSlot>(); }

bool allNoviceTaken() {
  const LoginAwardSlot& a = awards();
  return a.isAward && a.isVipNoviceAward && a.isAmbritNoviceAward && a.isMalowayNoviceAward;
}

// The counterpart of allNoviceTaken, read from the session instead of the slot.
bool allSevenDayTaken() {
  return QXSession::isSuccessiveAward() && QXSession::isVipDailyAward() && QXSession::isAmbritDailyAward() &&
         QXSession::isMalowayDailyAward();
}
}  // namespace

QXContinueLoginAwardManager::QXContinueLoginAwardManager() {
  bus_.registerFunction(QXGlobaldef::OPEN_LOGIN_AWARD_REQUEST, QXFunctionId{this, &kOpen},
                        [this](const QXFunctionArgs& args) {
                          // A missing or differently typed argument falls back to false here and
                          // to mode 1 below, the mode that checks for awards left.
                          const bool flag = args.holds<bool>(0) && args.get<bool>(0);
                          const std::int32_t mode = args.holds<std::int32_t>(1) ? args.get<std::int32_t>(1) : 1;
                          onOpenRequest(flag, mode);
                        });
}

bool& QXContinueLoginAwardManager::isHasMenu() { return awards().isHasMenu; }
bool& QXContinueLoginAwardManager::isAward() { return awards().isAward; }
double& QXContinueLoginAwardManager::noviceAwardLastTime() { return awards().noviceAwardLastTime; }
std::int32_t& QXContinueLoginAwardManager::noviceAwardCount() { return awards().noviceAwardCount; }
bool& QXContinueLoginAwardManager::isVipNoviceAward() { return awards().isVipNoviceAward; }
bool& QXContinueLoginAwardManager::isAmbritNoviceAward() { return awards().isAmbritNoviceAward; }
bool& QXContinueLoginAwardManager::isMalowayNoviceAward() { return awards().isMalowayNoviceAward; }

bool QXContinueLoginAwardManager::checkLoginAward() {
  // True while at least one of the four awards in the chosen set is still open.
  return isHasMenu() ? !allNoviceTaken() : !allSevenDayTaken();
}

std::optional<std::string_view> QXContinueLoginAwardManager::screenToOpen(std::int32_t mode) {
  // Mode 1 opens nothing once all four are taken; other modes skip the check and open the screen
  // anyway.
  if (mode == 1 && !checkLoginAward()) return std::nullopt;
  return isHasMenu() ? ComponentType::COMPONENT_NEW_LOGIN_AWARD : ComponentType::COMPONENT_LOGIN_AWARD;
}

void QXContinueLoginAwardManager::onOpenRequest(bool flag, std::int32_t mode) {
  const auto screen = screenToOpen(mode);
  if (!screen) return;
  const bool novice = *screen == ComponentType::COMPONENT_NEW_LOGIN_AWARD;
  runtime::trace(runtime::LogLevel::Info, "[ui]login award " + std::string(*screen));
  // The new login screen receives the stored isAward and ignores the request's flag; the other
  // screen receives the flag.
  QXCoreServices::ui().openComponent(*screen, novice ? "QXNewLoginRewardComponent" : "QXContinuLoginRewardComponent",
                                     Value::array({Value(novice ? isAward() : flag)}), true, "parent");
}
