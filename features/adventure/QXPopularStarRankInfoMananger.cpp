/*
 * Turns a weekly ranking push into stored lists. onRankPush decodes the byte blob, replaces the
 * whole record of one week, asks the platform for the players' infos and executes that week's list
 * key; the platform's callback, onNames, fills in the names and executes the matching update key.
 * Both weeks share this code, told apart by the lastWeek flag that travels through the handler
 * lambdas and the callback. The flower exchange has its own path: a request without fields, and an
 * answer that writes into the wish pool.
 */
#include "features/adventure/QXPopularStarRankInfoMananger.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXSession.h"
#include "features/adventure/KnightBlobs.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Log.h"

using runtime::amf::Value;

namespace {
// Only the addresses of these constants are used: paired with this, they give each registration an
// id of its own.
const char kThisWeek = 0;
const char kLastWeek = 0;
const char kExchange = 0;
}  // namespace

QXPopularStarRankInfoMananger::QXPopularStarRankInfoMananger() {
  using DownIds = QXDownwardProtocol;
  bus_.registerFunction(std::to_string(DownIds::GET_CLASS_FLOWER_RANK), QXFunctionId{this, &kThisWeek},
                        [this](const QXFunctionArgs& args) { onRankPush(args.get<Value>(0), false); });
  bus_.registerFunction(std::to_string(DownIds::GET_LAST_WEEK_CLASS_FLOWER_RANK), QXFunctionId{this, &kLastWeek},
                        [this](const QXFunctionArgs& args) { onRankPush(args.get<Value>(0), true); });
  bus_.registerFunction(std::to_string(DownIds::EXCHANGE_FLOWER), QXFunctionId{this, &kExchange},
                        [this](const QXFunctionArgs& args) { onExchangeFlower(args.get<Value>(0)); });
}

void QXPopularStarRankInfoMananger::onRecvLoginInfo(const Value& response) {
  isPrivilege = response["isPrivilege"].toBool();
  runtime::trace(runtime::LogLevel::Debug, "[QXPopularStarRankInfoMananger.onRecvLoginInfo]");
}

void QXPopularStarRankInfoMananger::requestExchangeFlower() const {
  BattlePanelRequests::send(QXUpwardProtocol::EXCHANGE_FLOWER, Value::object({}));
}

void QXPopularStarRankInfoMananger::onRankPush(const Value& push, bool lastWeek) {
  // Any result but 888 leaves both weeks as they were and announces nothing.
  if (push["result"].toInt() != 888) return;
  const Value& data = push["data"];
  // Data that is not a byte array reaches the reader as an empty view.
  const auto* bytes = data.isByteArray() ? &data.bytes() : nullptr;
  const auto ranking = KnightBlobs::readFlowerRanking(
      bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string_view(),
      QXSession::localUserID().value_or(""));
  const char* week = lastWeek ? "last week" : "this week";
  if (!ranking) {
    runtime::trace(runtime::LogLevel::Warn, std::string("[QXPopularStarRankInfoMananger]") + week + " ranking refused");
    return;
  }
  // Built aside and moved in whole, after the refusal check, so a week is never half changed. The
  // fresh record has no names, which drops those of the previous list until onNames runs.
  QXPopularStarRanking kept;
  kept.myPopluarNumber = ranking->ownPlace;
  for (const auto& id : ranking->remainderHexIds) kept.remainderRankList.push_back(KnightBlobs::platformId(id));
  for (const auto& id : ranking->rankedHexIds) kept.popularIds.push_back(KnightBlobs::platformId(id));
  kept.popluarRankCounts = ranking->counts;
  (lastWeek ? lastWeek_ : thisWeek_) = std::move(kept);
  runtime::trace(runtime::LogLevel::Info, std::string("[QXPopularStarRankInfoMananger]") + week + " ranking " +
                                              std::to_string(ranking->rankedHexIds.size()) + " ranked, " +
                                              std::to_string(ranking->remainderHexIds.size()) + " more, own place " +
                                              std::to_string(ranking->ownPlace));
  // Asked only after the move, because onNames reads the stored popularIds. Without a platform the
  // names stay unset, while the list key below is still executed.
  if (const auto platform = QXBasePlatform::getCurrPlatform())
    platform->getPlatformPlayerInfos((lastWeek ? lastWeek_ : thisWeek_).popularIds, nullptr,
                                     [this, lastWeek] { onNames(lastWeek); });
  QXFunctionManager::instance().executeFunction(lastWeek ? CLASS_LAST_WEEK_POPULAR_RANK_LIST : CLASS_POPULAR_RANK_LIST);
}

void QXPopularStarRankInfoMananger::onNames(bool lastWeek) {
  const auto platform = QXBasePlatform::getCurrPlatform();
  QXPopularStarRanking& week = lastWeek ? lastWeek_ : thisWeek_;
  // One entry per id, in the same order; a player the platform cannot give gets an empty string,
  // so names and popularIds keep matching by index.
  std::vector<std::string> names;
  for (const auto& id : week.popularIds) {
    const auto player = platform ? platform->getPlayerInfoFromNative(id) : std::nullopt;
    names.push_back(player ? player->name : std::string());
  }
  week.popluarRankNames = std::move(names);
  QXFunctionManager::instance().executeFunction(lastWeek ? CLASS_TEAM_LAST_WEEK_POPULAR_RANK_UPDATE
                                                         : CLASS_TEAM_POPULAR_RANK_UPDATE);
}

void QXPopularStarRankInfoMananger::onExchangeFlower(const Value& answer) {
  if (answer["result"].toInt() != 888) return;
  // The pool may be unset; success is announced either way.
  if (vowPool_) vowPool_->vowGold = answer["goldWishCount"].toInt();
  QXFunctionManager::instance().executeFunction(EXCHANGE_FLOWER_SUCCESS);
}
