#include "game/GameUtil.h"

#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXTickClocks.h"

void GameUtil::showSystemAlert(const std::string& text) {
  // Before the game has been entered the clocks do not exist yet.
  QXTickClocks& clocks = QXContext::current().tickClocks();
  if (clocks.defaultInstance) clocks.defaultInstance->clearTimer();
  if (clocks.toolInstance) clocks.toolInstance->clearTimer();
  QXCoreServices::ui().showGameAlert(SYSTEM_ALERT, QXCoreServices::localMessage("cozyPrompt"), text,
                                     [](int /*answer*/) { QXCoreServices::appStatus().exit(); });
}
