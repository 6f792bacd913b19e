/*
 * Passes battle results straight into the manager's user record and keeps no copy, so energy()
 * reads whatever the record holds at that moment.
 */
#include "features/account/QXAccountAwards.h"

#include "features/account/QXUserInfoManager.h"

std::int32_t QXAccountAwards::energy() const { return manager_->userInfo().energy; }

void QXAccountAwards::setEnergy(std::int32_t energy, std::int32_t recoverySeconds) {
  QXUserInfo& user = manager_->userInfo();
  user.energy = energy;
  user.setEnergyRecoveryTime(recoverySeconds);
}

void QXAccountAwards::applyTotals(const QXAccountTotals& totals) {
  QXUserInfo& user = manager_->userInfo();
  user.equipmentFragment = totals.equipmentFragment;
  user.setManorLvl(totals.manorLvl);
  user.setSilver(totals.silver);
  user.exp = totals.exp;
  // Energy is optional in the totals: when absent the record keeps its value, while a present 0 is
  // still written.
  if (totals.energy) user.energy = *totals.energy;
  user.notApplyAward = totals.notApplyAward;
}
