/*
 * Writes the defeat report's answer to the account and session, either directly through apply() or
 * through a bus entry that waits for it; the waiting flag lives in the current context and tells
 * whether that entry is registered.
 */
#include "battle/module/LoseReviewReply.h"

#include <string>

#include "battle/module/BattleAwardNotice.h"
#include "core/IAccountAwards.h"
#include "core/QXContext.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"

using runtime::amf::Value;

namespace {
std::string key() { return std::to_string(QXDownwardProtocol::FIGHT_FAIL); }
struct StandInSlot {
  bool waiting = false;
};
bool& waiting() { return QXContext::current().slot<StandInSlot>().waiting; }
// A one-shot entry: the bus drops it after this call.
void standIn(Value reply) {
  // Cleared before applying, so a dropStandIn() reached from the calls below finds nothing to
  // remove.
  waiting() = false;
  LoseReviewReply::apply(reply);
}
}  // namespace

void LoseReviewReply::apply(const Value& reply) {
  IAccountAwards* account = IAccountAwards::current();
  if (account != nullptr) account->setEnergy(reply["energy"].toInt(), reply["energyRecoveryTime"].toInt());
  const bool levelUp = reply["LevelUp"].toBool();
  // Set before the level-change key runs at the end, so its listeners find both the flag and the
  // new totals.
  if (levelUp) QXSession::isManorLvlUp() = true;
  BattleAwardNotice::silver(reply["addSilver"].toInt());
  // The energy was already written above, so the totals leave it out.
  if (account != nullptr) account->applyTotals(QXAccountTotals::fromAnswer(reply, /*withEnergy=*/false));
  if (levelUp) QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_LVL_CHANGE);
}

void LoseReviewReply::awaitAfterClose() {
  if (waiting()) return;
  waiting() = true;
  QXFunctionManager::instance().registerFunction<&standIn>(key(), /*weak=*/true);
}

void LoseReviewReply::dropStandIn() {
  if (!waiting()) return;
  waiting() = false;
  QXFunctionManager::instance().removeFunction<&standIn>(key());
}

bool LoseReviewReply::standInWaiting() { return waiting(); }
