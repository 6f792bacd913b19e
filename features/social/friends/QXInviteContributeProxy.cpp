/*
 * Keeps the list of invited players and turns four server messages into updates of it, reward
 * syncs and announcements. Credits enter infoList_ from the list answer and from pushes, and
 * infoList() exposes them once GET_CREDIT_INFO_LIST_COMPLETE has been announced. Names and
 * pictures for the list answer come from the friend cache under the local user's id, whereas a
 * push brings its own.
 */
#include "features/social/friends/QXInviteContributeProxy.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/social/friends/QXFriendInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXGiftTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

namespace {
// Four tags told apart by address, one for each registration.
const char kInviteList = 0, kCredit = 0, kExchange = 0, kInvitePush = 0;

std::string inviteTextOf(const Value& value) { return value.isUndefined() || value.isNull() ? std::string() : value.toText(); }
void inviteExecute(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }
}  // namespace

QXInviteContributeProxy::QXInviteContributeProxy() {
  // Wraps a member function as a bus handler that gets the message body from the first argument;
  // it captures this, so a registration must not outlive the proxy.
  const auto on = [this](std::int32_t id, const char* key, void (QXInviteContributeProxy::*handler)(const Value&)) {
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, key},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  };
  on(Down::INVITER_RELATION_LIST, &kInviteList, &QXInviteContributeProxy::onCreditList);
  on(Down::GET_CONTRIBUTION, &kCredit, &QXInviteContributeProxy::onContribution);
  on(Down::CONTRIBUTION_EXCHANGE, &kExchange, &QXInviteContributeProxy::onExchange);
  on(Down::TO_CONTRIBUTION, &kInvitePush, &QXInviteContributeProxy::onCreditPush);
}

void QXInviteContributeProxy::getCreditInfoList() {
  // The flag is set by the answer, not by the request, so each call made before the answer sends
  // again. After it, the kept list is announced from within this call.
  if (listArrived_) {
    inviteExecute(GET_CREDIT_INFO_LIST_COMPLETE);
    return;
  }
  BattlePanelRequests::send(Up::INVITER_RELATION_LIST, Value::object({}));
}

void QXInviteContributeProxy::getContribution(std::int32_t id) {
  BattlePanelRequests::send(Up::GET_CONTRIBUTION, Value::object({{"id", Value(id)}}));
}

void QXInviteContributeProxy::exchangeCreditAward() { BattlePanelRequests::send(Up::CONTRIBUTION_EXCHANGE, Value::object({})); }

void QXInviteContributeProxy::onCreditList(const Value& body) {
  listArrived_ = true;
  // The cache may be absent; both lookups then give none and the fallbacks below apply.
  const QXFriendInfoManager* cache = QXFriendInfoManager::current();
  const std::string self = QXSession::localUserID().value_or("");
  const Value& list = body["list"];
  if (list.isArray()) {
    for (const Value& entry : list.elements()) {
      QXInviteCreditInfo info;
      info.credit = entry["contribution"].toInt();
      info.accepterIdStr = inviteTextOf(entry["accepterIdStr"]);
      const auto name = cache ? cache->getFriendNameById(self, info.accepterIdStr) : std::nullopt;
      const auto picture = cache ? cache->getFriendFigureUrlById(self, info.accepterIdStr) : std::nullopt;
      // A player the cache does not know stays listed under their id, with the default picture.
      info.playerName = name.value_or(info.accepterIdStr);
      info.figureUrl = picture.value_or("");
      infoList_.push_back(std::move(info));
    }
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]credits list of " + std::to_string(infoList_.size()));
  inviteExecute(GET_CREDIT_INFO_LIST_COMPLETE);
}

void QXInviteContributeProxy::onContribution(const Value& body) {
  // The reward sync gets the body before the completion is announced, so listeners of the latter
  // come after the sync call.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body);
  inviteExecute(GET_CREDIT_COMPLETE);
}

void QXInviteContributeProxy::onExchange(const Value& body) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, body, false);
  const auto gift = tables::lookup(&QXTemplateDataManager::giftLoader, body["giftId"].toInt());
  // A gift id the table lacks still leads to the announcement, only with no entries, so listeners
  // hear of the exchange either way.
  std::vector<GiftAwardEntry> entries = gift ? gift->getAwardContent() : std::vector<GiftAwardEntry>{};
  QXFunctionManager::instance().executeFunction(EXCHANGE_CREDIT_COMPLETE, body["index"].toInt(), std::move(entries));
}

void QXInviteContributeProxy::onCreditPush(const Value& body) {
  QXInviteCreditInfo info;
  info.credit = body["obj"]["contribution"].toInt();
  info.accepterIdStr = inviteTextOf(body["obj"]["accepterIdStr"]);
  info.figureUrl = inviteTextOf(body["tinyUrl"]);
  info.playerName = inviteTextOf(body["name"]);
  bool known = false;
  // Every record of this player is overwritten, not just the first; info is copied because the
  // message below still needs it.
  for (QXInviteCreditInfo& held : infoList_) {
    if (held.accepterIdStr != info.accepterIdStr) continue;
    held = info;
    known = true;
  }
  if (!known) infoList_.push_back(info);
  // Name first, credit second: this is the order in which the message's parameters are supplied.
  const std::vector<std::string> values{info.playerName, std::to_string(info.credit)};
  const std::string text = QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("contributeScore"), values);
  runtime::trace(runtime::LogLevel::Info, "[ui]credits " + text);
  QXScrollMessage::normal(text);
}
