#pragma once
// The warrior-summon cards the server sends with three answers: showing the
// cards (20171), taking one (20173) and conjuring (20172). Nothing in the
// client opens a screen for them; the manager reacts to the answers only.
// Each answer replaces the card list; 20173 sets the account's silver and
// hands "updateItems" to the warehouse, and names the card taken (the first
// updated item) in a scrolling message; 20172 sets the gold likewise. Both
// then execute UPDATE_SUMMON_WARRIOR. A 20173 answer without updated items
// announces nothing: no card is named.
#include <cstdint>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXItemInfoManager;
class QXUserInfo;

class QXWarriorSummonInfoManager {
 public:
  QXWarriorSummonInfoManager(QXUserInfo* account, QXItemInfoManager* items);

  // SHOW_WARRIOR_CONJURE_PANEL behind the wait window.
  void sendGetWarriorCardsInfo();
  // GET_WARRIOR_CONJURE {index, cardID}.
  void sendGetSummonWarriorInfo(std::int32_t index, std::int32_t cardId);
  // Builds its object and sends nothing: no request is known for it.
  runtime::amf::Value sendRefershWarriorInfo(std::int32_t kind) const;

  const runtime::amf::Value& getCards() const { return cardList_; }

 private:
  void onCards(const runtime::amf::Value& answer);
  void onCardTaken(const runtime::amf::Value& answer);
  void onConjured(const runtime::amf::Value& answer);

  QXUserInfo* account_;
  QXItemInfoManager* items_;
  runtime::amf::Value cardList_ = runtime::amf::Value::array({});
  QXFunctionScope keys_;
};
