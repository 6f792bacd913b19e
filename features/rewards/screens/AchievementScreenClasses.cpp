/*
 * The factory keeps its own copy of the account getter, which must therefore stay callable after
 * registration has returned.
 */
#include "features/rewards/screens/AchievementScreenClasses.h"

#include "features/rewards/screens/QXAchievementTabPanel.h"
#include "ui/QXComponentClasses.h"

void AchievementScreenClasses::registerAll(std::function<QXUserInfo*()> account) {
  QXComponentClasses::instance().registerClass(
      "QXAchievementTabPanel", [account] { return QXComponent::create<QXAchievementTabPanel>(account()); });
}
