#pragma once
// Registers the battle's pop-up screens by class name, so that the entry
// application and the battle's end routing open them by id and class
// (QXCoreServices::ui().openComponent): the quick battle and its reward, the
// auto-fight cartoon, the team-battle wait and the defeat review.
#include "battle/module/QXLoseReviewComponent.h"

namespace BattlePanelClasses {
void registerAll(QXLoseReviewComponent::Hooks loseReview);
}  // namespace BattlePanelClasses
