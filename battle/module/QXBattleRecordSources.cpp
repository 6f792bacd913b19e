#include "battle/module/QXBattleRecordSources.h"

#include "battle/module/BattleSession.h"

bool QXBattleRecordSources::popularStarEffect() const {
  return BattleSession::isOnlineFight() && fightData_.getPopularStarEffect();
}

bool QXBattleRecordSources::isTrialsFight() const {
  // Outside a battle there is no tollgate row, and no trials fight.
  return BattleSession::getTollgateTemplate() != nullptr && BattleSession::isTrialsFight();
}
