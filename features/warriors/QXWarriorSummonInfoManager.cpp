/*
 * Ties each summon request to its answer by protocol id: the constructor registers the three
 * handlers under the decimal text of the same ids the requests are sent with. The send methods
 * change no record; the card list, the balances and the warehouse change only when an answer
 * arrives. The two handlers that announce UPDATE_SUMMON_WARRIOR do so after the records are set,
 * so a listener that reads them back finds the new state.
 */
#include "features/warriors/QXWarriorSummonInfoManager.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "features/account/QXUserInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using Up = QXUpwardProtocol;

QXWarriorSummonInfoManager::QXWarriorSummonInfoManager(QXUserInfo* account, QXItemInfoManager* items)
    : account_(account), items_(items) {
  keys_.registerFunction<&QXWarriorSummonInfoManager::onCards>(std::to_string(Up::SHOW_WARRIOR_CONJURE_PANEL), this);
  keys_.registerFunction<&QXWarriorSummonInfoManager::onCardTaken>(std::to_string(Up::GET_WARRIOR_CONJURE), this);
  keys_.registerFunction<&QXWarriorSummonInfoManager::onConjured>(std::to_string(Up::CONJURE_WARRIOR), this);
}

// The wait window opened here is closed by onCards, as its first step.
void QXWarriorSummonInfoManager::sendGetWarriorCardsInfo() {
  QXPlayerWaitWin::open();
  BattlePanelRequests::send(Up::SHOW_WARRIOR_CONJURE_PANEL, Value::object());
}

void QXWarriorSummonInfoManager::sendGetSummonWarriorInfo(std::int32_t index, std::int32_t cardId) {
  BattlePanelRequests::send(Up::GET_WARRIOR_CONJURE, Value::object({{"index", Value(index)}, {"cardID", Value(cardId)}}));
}

Value QXWarriorSummonInfoManager::sendRefershWarriorInfo(std::int32_t kind) const {
  return Value::object({{"type", Value(kind)}});
}

void QXWarriorSummonInfoManager::onCards(const Value& answer) {
  QXPlayerWaitWin::close();
  cardList_ = answer["cardList"];
  runtime::trace(runtime::LogLevel::Info, "[ui]summon cards " + std::to_string(cardList_.size()));
}

// The silver in the answer is the new balance, not a difference. A null account or warehouse skips
// only its own update; the card list is replaced in either case.
void QXWarriorSummonInfoManager::onCardTaken(const Value& answer) {
  cardList_ = answer["cardList"];
  if (account_ != nullptr) account_->setSilver(answer["silver"].toInt());
  const Value& updated = answer["updateItems"];
  if (items_ != nullptr) items_->updateItemInfoList(updated);
  // The list, silver and warehouse are already applied here, so the early return drops only the
  // steps that need a first element.
  if (!updated.isArray() || updated.size() == 0) {
    runtime::trace(runtime::LogLevel::Warn, "[ui]summon card taken without an updated item");
    return;
  }
  // The typed index selects access by position; a bare 0 is also a null pointer constant and could
  // match access by name.
  const std::int32_t itemId = updated[std::size_t{0}]["itemId"].toInt();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_SUMMON_WARRIOR, itemId);
  // A missing row, or a row without a name, leaves the name empty and the message is still shown
  // between its fixed parts.
  const auto row = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, itemId);
  QXScrollMessage::normal("获得" + (row ? row->name.value_or("") : std::string()) + "卡，可在仓库中使用");
  runtime::trace(runtime::LogLevel::Info, "[ui]summon card taken " + std::to_string(itemId));
}

// Unlike onCardTaken this executes UPDATE_SUMMON_WARRIOR without an argument, so a function
// registered under that key has to accept both forms.
void QXWarriorSummonInfoManager::onConjured(const Value& answer) {
  cardList_ = answer["cardList"];
  if (items_ != nullptr) items_->updateItemInfoList(answer["updateItems"]);
  if (account_ != nullptr) account_->setGold(answer["gold"].toInt());
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_SUMMON_WARRIOR);
  QXScrollMessage::normal(QXCoreServices::localMessage("summonSuccess"));
  runtime::trace(runtime::LogLevel::Info, "[ui]summon conjured, cards " + std::to_string(cardList_.size()));
}
