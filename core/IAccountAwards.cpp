/*
 * Turns a server answer into a totals record and keeps the account writer in a slot of the current
 * context, so each context has its own and both current and install need one to be current.
 */
#include "core/IAccountAwards.h"

#include "core/QXContext.h"

namespace {
struct AccountAwardsSlot {
  std::shared_ptr<IAccountAwards> account;
};
}  // namespace

QXAccountTotals QXAccountTotals::fromAnswer(const runtime::amf::Value& answer, bool withEnergy) {
  QXAccountTotals totals;
  totals.equipmentFragment = answer["equipmentFragment"].toInt();
  totals.manorLvl = answer["manor_lv"].toInt();
  totals.silver = answer["silver"].toInt();
  totals.exp = answer["exp"].toInt();
  // Left unset otherwise, which keeps "not carried" distinct from an energy of 0.
  if (withEnergy) totals.energy = answer["energy"].toInt();
  totals.notApplyAward = answer["notApplyAward"].toBool();
  return totals;
}

IAccountAwards* IAccountAwards::current() { return QXContext::current().slot<AccountAwardsSlot>().account.get(); }

void IAccountAwards::install(std::shared_ptr<IAccountAwards> account) {
  QXContext::current().slot<AccountAwardsSlot>().account = std::move(account);
}
