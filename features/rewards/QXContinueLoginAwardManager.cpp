#include "features/rewards/QXContinueLoginAwardManager.h"

#include "core/QXContext.h"

namespace {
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
}  // namespace

bool& QXContinueLoginAwardManager::isHasMenu() { return awards().isHasMenu; }
bool& QXContinueLoginAwardManager::isAward() { return awards().isAward; }
double& QXContinueLoginAwardManager::noviceAwardLastTime() { return awards().noviceAwardLastTime; }
std::int32_t& QXContinueLoginAwardManager::noviceAwardCount() { return awards().noviceAwardCount; }
bool& QXContinueLoginAwardManager::isVipNoviceAward() { return awards().isVipNoviceAward; }
bool& QXContinueLoginAwardManager::isAmbritNoviceAward() { return awards().isAmbritNoviceAward; }
bool& QXContinueLoginAwardManager::isMalowayNoviceAward() { return awards().isMalowayNoviceAward; }
