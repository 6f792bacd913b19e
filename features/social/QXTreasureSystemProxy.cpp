/*
 * Carries a team's card draw from the end of the battle to the rewards, each step driven by a bus
 * message. The battle's end starts a wait that either the draw push or the time-out finishes. The
 * push is confirmed and stored, and the answer to that opens the screen. A pick then takes two
 * round trips: selectAnTreasureBox asks, onTryChoose announces the card and confirms, and onChoose
 * applies the rewards. Later messages resolve their card ids against the stored draw, so it must
 * be in place before picks arrive.
 */
#include "features/social/QXTreasureSystemProxy.h"

#include <iterator>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/QXFightDataManager.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/social/TreasureRewards.h"
#include "features/social/teams/screens/QXTreasureSystemComponent.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXComponentClasses.h"

using runtime::amf::Value;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace {
// Only the addresses of these tags are used: paired with `this`, each gives one registration an id
// of its own.
const char kOneOver = 0;
const char kHandlerTags[6] = {};

void send(std::int32_t protocolId, const Value& body) { BattlePanelRequests::send(protocolId, body); }

void trace(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[ui]treasure " + text); }
}  // namespace

QXTreasureSystemProxy::QXTreasureSystemProxy() {
  bus_.registerFunction(QXGlobaldef::TEAM_BATTLE_ONE_OVER, QXFunctionId{this, &kOneOver},
                        [this](const QXFunctionArgs&) { onTeamBattleOneOver(); });
  using Handler = void (QXTreasureSystemProxy::*)(const Value&);
  const std::pair<std::int32_t, Handler> handlers[] = {
      {Down::TREASURE_INFO, &QXTreasureSystemProxy::onTreasureInfo},
      {Down::BEGIN_TREASURE, &QXTreasureSystemProxy::onBeginTreasure},
      {Down::TRY_CHOOSE_TREASURE, &QXTreasureSystemProxy::onTryChoose},
      {Down::CHOOSE_TREASURE, &QXTreasureSystemProxy::onChoose},
      {Down::TREASURE_DOUBLE, &QXTreasureSystemProxy::onDouble},
      {Down::PLAYER_CHOOSE_TREASURE, &QXTreasureSystemProxy::onPlayerChoose}};
  // A handler added without a tag would index past kHandlerTags, so the build stops instead.
  static_assert(std::size(handlers) == std::size(kHandlerTags));
  for (std::size_t i = 0; i < std::size(handlers); ++i) {
    // Copied out because the table is local to the constructor, while the lambda that captures the
    // pointer runs long after it.
    const Handler handler = handlers[i].second;
    bus_.registerFunction(std::to_string(handlers[i].first), QXFunctionId{this, &kHandlerTags[i]},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  }
}

QXTreasureSystemProxy::~QXTreasureSystemProxy() = default;

// Returns a copy, so the card stays valid when the next draw replaces treasureInfo_.
std::optional<QXRewardCardInfo> QXTreasureSystemProxy::cardById(std::int32_t id) const {
  if (!treasureInfo_) return std::nullopt;
  const QXRewardCardInfo* card = QXAwardUtil::getCardInfoById(id, treasureInfo_->cards);
  return card ? std::optional<QXRewardCardInfo>(*card) : std::nullopt;
}

void QXTreasureSystemProxy::onTeamBattleOneOver() {
  if (const auto* make = QXComponentClasses::instance().find("QXWaitBattleOverComponent"))
    QXCompomentManager::open(ComponentType::COMPONENT_WAIT_BATTLE_OVER, *make, Value::null(), false,
                             QXCompomentManager::LAYER_POPUP, false);
  // The battle has reported the win itself; only the time-out is ours to send.
  stopWaiting();
  // A second battle end starts the wait afresh, with the full 30 ticks of 1000 ms.
  wait_ = std::make_shared<Wait>();
  wait_->timer = std::make_unique<runtime::Timer>(QXCoreServices::loop(), WAIT_TICK_MS, WAIT_TICKS);
  wait_->tick = wait_->timer->onTimer([this] {
    // The callback runs on every tick; those before the thirtieth leave here, so the report goes
    // out once per wait.
    if (!wait_ || wait_->timer->currentCount() < WAIT_TICKS) return;
    send(Up::ONLINE_FIGHT_OVER, Value::object({{"timeout", true}, {"fightResult", true}}));
    trace("wait timed out");
    stopWaiting();
  });
  wait_->timer->start();
  trace("waits for the draw");
}

void QXTreasureSystemProxy::stopWaiting() {
  if (!wait_) return;
  wait_->timer->stop();
  // The timer may be in its own callback: it goes at the end of the event.
  QXCoreServices::loop().deferRelease(std::move(wait_));
  // waiting() must turn false now, even though the timer itself is released later.
  wait_.reset();
}

// Ends the wait before anything else, so that no time-out report follows a draw that has arrived.
void QXTreasureSystemProxy::onTreasureInfo(const Value& push) {
  QXCompomentManager::close(ComponentType::COMPONENT_WAIT_BATTLE_OVER);
  stopWaiting();
  // The confirmation echoes the push's own values, not the parsed ones. If 20 cards arrive and
  // parse, all 20 go back although only the first 16 are kept below.
  send(Up::BEGIN_TREASURE, Value::object({{"treasureKey", push["treasureKey"]},
                                          {"treasureTime", push["treasureTime"]},
                                          {"cards", push["cards"]},
                                          {"tollgateId", push["tollgateId"]}}));
  TreasureInfo info;
  info.treasureKey = push["treasureKey"].toText();
  info.treasureTime = push["treasureTime"].toInt();
  info.tollgateId = push["tollgateId"].toInt();
  info.cards = QXAwardUtil::parseCards(push["cards"]);
  if (info.cards.size() > MAX_CARDS) {
    runtime::trace(runtime::LogLevel::Warn, "[ui]treasure draw of " + std::to_string(info.cards.size()) +
                                                " cards keeps the first " + std::to_string(MAX_CARDS));
    info.cards.resize(MAX_CARDS);
  }
  trace("draw of " + std::to_string(info.cards.size()) + " cards for tollgate " + std::to_string(info.tollgateId));
  treasureInfo_ = std::move(info);
  // A fresh list drops the picks of the previous draw. Until the first draw the optional is unset,
  // and onPlayerChoose stores nothing.
  otherBoxList_ = std::vector<OtherBox>{};
  // Raised last, so a listener that reads treasureInfo() or otherBoxList() finds the new draw.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::ON_RECV_TREASURE_INFO);
}

void QXTreasureSystemProxy::onBeginTreasure(const Value& answer) {
  if (stores_.account) stores_.account->teamCount = answer["teamCount"].toInt();
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_TREASURE, "QXTreasureSystemComponent", Value::null(),
                                     true, QXCompomentManager::LAYER_PARENT);
  // Stays 0 when no draw is held or the tollgate has no template row, and the screen is still
  // given that number.
  std::int32_t members = 0;
  if (treasureInfo_)
    if (const auto row = tables::lookup(&QXTemplateDataManager::tollgateLoader, treasureInfo_->tollgateId))
      members = row->need_user_num;
  // The screen is looked up after the open call; if it is not there or is of another type, the
  // cast gives null and the count is skipped.
  if (auto screen = std::dynamic_pointer_cast<QXTreasureSystemComponent>(
          QXCompomentManager::getComponentById(ComponentType::COMPONENT_TREASURE)))
    screen->setTollgatePlayerNum(members);
  QXSession::hasReward() = false;
  trace("draw begins for " + std::to_string(members) + " members");
}

void QXTreasureSystemProxy::selectAnTreasureBox(std::int32_t position, std::int32_t gold) {
  send(Up::TRY_CHOOSE_TREASURE, Value::object({{"choose", position}, {"gold", gold}}));
}

void QXTreasureSystemProxy::sendBuyDoubleItemInfo() { send(Up::TREASURE_DOUBLE, Value::object({})); }

// Middle step of a pick: announces the card and its box, then confirms. Nothing is granted yet. A
// showId that is not among the kept cards is announced as no card.
void QXTreasureSystemProxy::onTryChoose(const Value& answer) {
  const Value figure = stores_.account ? stores_.account->figureUrl() : Value::null();
  QXFunctionManager::instance().executeFunction(TRY_GET_BOX_COMPLETE, cardById(answer["showId"].toInt()),
                                                answer["choose"].toInt(), figure);
  // The answer's values are passed on unconverted, so the server gets back just what it sent.
  pendingPick_ = Value::object(
      {{"chooseKey", answer["chooseKey"]}, {"treasureIndex", answer["treasureIndex"]}, {"gold", answer["gold"]}});
  send(Up::CHOOSE_TREASURE, pendingPick_);
}

void QXTreasureSystemProxy::onChoose(const Value& answer) {
  // Must come before the event, whose listeners may read the changed account and stores.
  applyRewards(answer);
  QXFunctionManager::instance().executeFunction(PICKUP_TREASURE_COMPLETE);
}

// Grants through the same path as a pick but raises no event of its own here.
void QXTreasureSystemProxy::onDouble(const Value& answer) { applyRewards(answer); }

void QXTreasureSystemProxy::applyRewards(const Value& answer) {
  TreasureRewards::apply(answer, stores_.account, stores_.loots, stores_.items);
  const QXRewardCardInfo card = QXAwardUtil::parseCard(answer["card"]);
  trace("reward card " + std::to_string(card.ct) + ":" + std::to_string(card.value));
  QXAwardUtil::setRewardInfo(card);
}

// Takes the first participant with this user id. No fight store, no match and no picture all give
// the null Value.
Value QXTreasureSystemProxy::figureUrlOf(const std::string& userId) const {
  if (!stores_.fights) return Value::null();
  for (const auto& participant : stores_.fights->getFightDataList())
    if (participant && participant->userID == userId)
      return participant->figureUrl ? Value(*participant->figureUrl) : Value::null();
  return Value::null();
}

void QXTreasureSystemProxy::onPlayerChoose(const Value& push) {
  OtherBox box;
  box.userFigureUrl = figureUrlOf(push["open"].toText());
  box.info = cardById(push["showId"].toInt());
  box.pos = push["choose"].toInt();
  // Stored before the event, and the event is raised even when no list exists, so an open screen
  // hears of the pick either way.
  if (otherBoxList_) otherBoxList_->push_back(box);
  trace("box " + std::to_string(box.pos) + " opened by " + push["open"].toText());
  QXFunctionManager::instance().executeFunction(PLAYER_CHOSE_TREASURE, box.info, box.pos, box.userFigureUrl);
}
