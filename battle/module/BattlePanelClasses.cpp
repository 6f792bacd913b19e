/*
 * Fills the shared class registry so that the battle's pop-ups can later be constructed by name.
 * Four go in by type alone; the defeat review needs hooks, so it is registered as a factory that
 * keeps them and passes the same ones to each screen it creates.
 */
#include "battle/module/BattlePanelClasses.h"

#include "battle/module/QXAutoFightCartoonComponent.h"
#include "battle/module/QXBattleWinRewardComponent.h"
#include "battle/module/QXQuickBattleComponent.h"
#include "battle/module/QXWaitBattleOverComponent.h"
#include "ui/QXComponentClasses.h"

void BattlePanelClasses::registerAll(QXLoseReviewComponent::Hooks loseReview) {
  auto& classes = QXComponentClasses::instance();
  classes.registerClass<QXQuickBattleComponent>("QXQuickBattleComponent");
  classes.registerClass<QXBattleWinRewardComponent>("QXBattleWinRewardComponent");
  classes.registerClass<QXAutoFightCartoonComponent>("QXAutoFightCartoonComponent");
  classes.registerClass<QXWaitBattleOverComponent>("QXWaitBattleOverComponent");
  classes.registerClass("QXLoseReviewComponent",
                        [hooks = std::move(loseReview)] { return QXComponent::create<QXLoseReviewComponent>(hooks); });
}
