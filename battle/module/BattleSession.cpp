/*
 * Keeps the state of the battle in one slot of the current context and hands out references into
 * it, so callers read and write most fields in place. The tollgate row goes through a setter
 * instead, because the online flag and the record revision must follow it.
 */
#include "battle/module/BattleSession.h"

#include "battle/objects/RecordRevision.h"
#include "core/LOGGER.h"
#include "core/QXContext.h"

namespace {

struct BattleSessionSlot {
  std::int32_t currentTollgate = 1;
  std::string fightKey;
  std::optional<std::string> onlineAwardKey;
  bool isOnlineFight = false;
  bool isRandomFight = false;
  std::int32_t currentTollgateMonsterCount = 0;
  std::shared_ptr<QXTollgateTemplate> tollgate;
  std::optional<double> fixedOfflineSeed;
};

// Looked up anew on each call, so an access follows whichever context is current at that moment.
BattleSessionSlot& state() { return QXContext::current().slot<BattleSessionSlot>(); }

}  // namespace

std::int32_t& BattleSession::currentTollgate() { return state().currentTollgate; }
std::string& BattleSession::fightKey() { return state().fightKey; }
std::optional<std::string>& BattleSession::onlineAwardKey() { return state().onlineAwardKey; }
bool& BattleSession::isRandomFight() { return state().isRandomFight; }
std::int32_t& BattleSession::currentTollgateMonsterCount() { return state().currentTollgateMonsterCount; }
bool& BattleSession::isOnlineFight() { return state().isOnlineFight; }
std::optional<double>& BattleSession::fixedOfflineSeed() { return state().fixedOfflineSeed; }

void BattleSession::setTollgateTemplate(std::shared_ptr<QXTollgateTemplate> row) {
  BattleSessionSlot& s = state();
  // Must come before the move below, which empties `row` and would make every fight look offline.
  // A null row clears the flag.
  s.isOnlineFight = row != nullptr && typeOf(*row) == FIGHT_TYPE_ONLINE;
  s.tollgate = std::move(row);
  // The kind of fight is an input of the towers' numbers (popular star, trials costs).
  RecordRevision::touchCurrent();
}

std::shared_ptr<QXTollgateTemplate> BattleSession::getTollgateTemplate() { return state().tollgate; }

// Reads the stored row and not the online flag, which callers can change on its own.
int BattleSession::battleType() {
  const auto& row = state().tollgate;
  LOGGER_ASSERT(row != nullptr, "battle tollgate is null!");
  return typeOf(*row);
}

int BattleSession::typeOf(const QXTollgateTemplate& row) { return row.type; }
