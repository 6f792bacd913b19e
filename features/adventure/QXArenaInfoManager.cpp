/*
 * Holds the arena state the server sends: the challenge list, the elites, the ranking and the last
 * fight. Requests go out through the send methods, and the replies come back over the bus to the
 * handlers bound in the constructor, which store the data, then open a panel or fire an event. The
 * lists of the last fight and the top three are kept as raw wire values and turned into objects
 * when a query asks for them. Account fields are updated only while an account is set.
 */
#include "features/adventure/QXArenaInfoManager.h"

#include <algorithm>

#include "core/QXCoreServices.h"
#include "features/adventure/ArenaWire.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "battle/module/BattlePanelRequests.h"
#include "battle/objects/QXPrincessInfo.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXUserClassInfo.h"
#include "features/warriors/QXWarriorInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXFadeMsgTip.h"

using runtime::amf::Value;

namespace {
// Only the addresses of these are used: together with the manager's own address each one
// identifies a registration on the bus. They must stay separate objects, and their values are
// never read.
const char kShow = 0, kChallenge = 0, kBuy = 0, kCd = 0, kAward = 0, kElite = 0, kWorship = 0, kResult = 0, kRobbed = 0;

// Rank 1 comes first; entries of equal rank keep the order they had.
void sortByRank(std::vector<QXDefierInfo>& list) {
  std::stable_sort(list.begin(), list.end(), [](const QXDefierInfo& a, const QXDefierInfo& b) { return a.rank < b.rank; });
}

// One record an entry, in wire order, with no merging of duplicates; onShow does its own merging
// for the challenge list.
std::vector<QXDefierInfo> recordsOf(const Value& list) {
  std::vector<QXDefierInfo> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(QXDefierInfo::createChanllengerObj(list.at(i)));
  return out;
}

void execute(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }
}  // namespace

QXArenaInfoManager::QXArenaInfoManager() {
  // Ties a protocol id, as decimal text, to a member function that gets the reply as its first bus
  // argument. The lambda keeps this pointer, so the manager must stay at its address while
  // registered.
  const auto on = [this](std::int32_t id, const char* tag, void (QXArenaInfoManager::*handler)(const Value&)) {
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, tag},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  };
  on(QXDownwardProtocol::SPORTS_SHOW, &kShow, &QXArenaInfoManager::onShow);
  on(QXDownwardProtocol::SPORTS_CHALLENGE, &kChallenge, &QXArenaInfoManager::onChallenge);
  on(QXDownwardProtocol::SPORTS_BUY_COUNT, &kBuy, &QXArenaInfoManager::onBuyCount);
  on(QXDownwardProtocol::SPORTS_CD, &kCd, &QXArenaInfoManager::onClearCd);
  on(QXDownwardProtocol::SPORTS_AWARD, &kAward, &QXArenaInfoManager::onRankAward);
  on(QXDownwardProtocol::AREAN_ELITE, &kElite, &QXArenaInfoManager::onElite);
  // The worship reply is keyed by the upward id, the same constant worshipIdol sends.
  on(QXUpwardProtocol::WORSHIP_PLAYER, &kWorship, &QXArenaInfoManager::onWorship);
  on(QXDownwardProtocol::SPORTS_RESULT, &kResult, &QXArenaInfoManager::onResult);
  on(QXDownwardProtocol::SEND_BATTLE_REPORT, &kRobbed, &QXArenaInfoManager::onRobbed);
}

// Without an account this is an empty text, which the fall counts below then compare with the ids
// of the fight.
std::string QXArenaInfoManager::localUserId() const { return account_ ? account_->userId : std::string(); }

// Requests

void QXArenaInfoManager::sendAreanInfoToService() {
  // The wait window stays open until onShow closes it.
  QXPlayerWaitWin::open();
  BattlePanelRequests::send(QXUpwardProtocol::SPORTS_SHOW, Value::object({}));
}

void QXArenaInfoManager::sendDefyInfoToService(std::int32_t targetId, std::int32_t rank, const std::string& targetUserId,
                                               std::int32_t lvl) {
  // onChallenge closes this window when the fight's reply arrives.
  QXPlayerWaitWin::open(QXCoreServices::localMessage("sourceLoading"));
  BattlePanelRequests::send(QXUpwardProtocol::SPORTS_CHALLENGE,
                            Value::object({{"targetId", targetId}, {"rank", rank}, {"targetUserId", targetUserId}}));
  // Kept here because onChallenge passes the opponent's level to the fight panel from this field
  // and not from the reply.
  defierLvl = lvl;
}

// These requests open no wait window and change nothing locally; the state changes when the
// matching handler gets the reply.
void QXArenaInfoManager::sendRecePkReward() const { BattlePanelRequests::send(QXUpwardProtocol::SPORTS_RESULT, Value::object({})); }
void QXArenaInfoManager::buyDefyCount() const { BattlePanelRequests::send(QXUpwardProtocol::SPORTS_BUY_COUNT, Value::object({})); }
void QXArenaInfoManager::clearAreanCD() const { BattlePanelRequests::send(QXUpwardProtocol::SPORTS_CD, Value::object({})); }
void QXArenaInfoManager::sendRecvAreanRewardInfo() const {
  BattlePanelRequests::send(QXUpwardProtocol::SPORTS_AWARD, Value::object({}));
}
void QXArenaInfoManager::sendEliteInfo() const { BattlePanelRequests::send(QXUpwardProtocol::AREAN_ELITE, Value::object({})); }
void QXArenaInfoManager::worshipIdol(const std::string& userId) const {
  BattlePanelRequests::send(QXUpwardProtocol::WORSHIP_PLAYER, Value::object({{"user_id", userId}}));
}

// Queries

const std::vector<QXDefierInfo>& QXArenaInfoManager::getDefyList() {
  // Sorts the stored list itself, which is why this query is not const. The caller gets a
  // reference to that list, so the next onShow replaces what it sees and invalidates pointers to
  // its elements.
  sortByRank(defiers);
  return defiers;
}

// Returns a copy, so changing it does not change the list. onShow keeps one record a targetId, so
// there is at most one match.
std::optional<QXDefierInfo> QXArenaInfoManager::getDefierInfo(std::int32_t targetId) const {
  for (const QXDefierInfo& d : defiers)
    if (d.targetId == targetId) return d;
  return std::nullopt;
}

// Elites are looked up by user id, not by targetId; the first match is returned as a copy.
std::optional<QXDefierInfo> QXArenaInfoManager::getElitInfo(const std::string& userId) const {
  for (const QXDefierInfo& d : elites)
    if (d.id == userId) return d;
  return std::nullopt;
}

namespace {
// Warriors with a robState other than 0 are left out, so the size of the result is the number that
// took part. The fall counts below rely on that.
std::vector<std::shared_ptr<QXWarriorInfo>> fightingWarriors(const Value& list) {
  std::vector<std::shared_ptr<QXWarriorInfo>> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list.at(i)["robState"].toInt() == 0) out.push_back(QXWarriorInfo::createPKWarriorInfo(list.at(i)));
  return out;
}

std::vector<std::shared_ptr<QXPrincessInfo>> princesses(const Value& list) {
  std::vector<std::shared_ptr<QXPrincessInfo>> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(QXPrincessInfo::createPrincessInfo(list.at(i)));
  return out;
}
}  // namespace

// The list is built from the stored wire rows at each call, so a caller that needs it repeatedly
// should keep the result.
std::vector<std::shared_ptr<QXWarriorInfo>> QXArenaInfoManager::getMyWarriorList() const { return fightingWarriors(myWarriorList); }
std::vector<std::shared_ptr<QXWarriorInfo>> QXArenaInfoManager::getDefierWarriorList() const {
  return fightingWarriors(defierWarriorList);
}
std::vector<std::shared_ptr<QXPrincessInfo>> QXArenaInfoManager::getMyPrincessList() const { return princesses(myPrincessList); }
std::vector<std::shared_ptr<QXPrincessInfo>> QXArenaInfoManager::getDefierPrincessList() const {
  return princesses(defierPrincessList);
}

// The rows keep their wire order, which is the order of the fight.
std::vector<QXBattleReportInfo> QXArenaInfoManager::getBattleReportList() const {
  std::vector<QXBattleReportInfo> out;
  for (std::size_t i = 0; i < battleReportList.size(); ++i)
    out.push_back(QXBattleReportInfo::createBattleReportObj(battleReportList.at(i)));
  return out;
}

std::vector<QXDefierInfo> QXArenaInfoManager::getRankTopThree() const { return recordsOf(rankTop3); }

// If the local player did not win, his whole line counts as fallen: 3 fighting warriors give 3,
// whatever the rows say. If he won, a fall is a killing row struck by the other side, so two such
// rows give 2.
std::int32_t QXArenaInfoManager::getLeftWarriorsDieCount() const {
  if (winUserId != localUserId()) return static_cast<std::int32_t>(getMyWarriorList().size());
  std::int32_t n = 0;
  for (const QXBattleReportInfo& row : getBattleReportList()) n += row.kills() && row.userId != localUserId();
  return n;
}

// The mirror of the left count: a local win means the opponent's whole line fell, otherwise the
// local player's killing rows are counted.
std::int32_t QXArenaInfoManager::getRightWarriorDieCount() const {
  if (winUserId == localUserId()) return static_cast<std::int32_t>(getDefierWarriorList().size());
  std::int32_t n = 0;
  for (const QXBattleReportInfo& row : getBattleReportList()) n += row.kills() && row.userId == localUserId();
  return n;
}

// Replies

void QXArenaInfoManager::updateAreanInfo(const Value& reply) {
  // Shared by the challenge, buy-count and cool-down replies, which carry the same account fields.
  // areanCd is stored before the timer takes its interval from it.
  if (account_ != nullptr) {
    account_->areanCd = reply["sportsCd"].toInt();
    account_->buyDefyCount = reply["sportsBuyCount"].toInt();
    account_->defyCount = reply["sportsCount"].toInt();
    account_->setGold(reply["gold"].toInt());
    if (account_->coolAreanTimer) account_->coolAreanTimer->setInterval(account_->areanCd);
  }
  // Fired even without an account.
  execute(QXGlobaldef::SHOW_ARENA_ICON);
}

void QXArenaInfoManager::onShow(const Value& reply) {
  (void)reply["yesterdayRank"];
  const Value& list = reply["sportsList"];
  // Kept raw; getRankTopThree builds the records.
  rankTop3 = reply["rank_top_3"];
  myRank = reply["rank"].toInt();
  if (account_ != nullptr) {
    account_->areanRewardGiftId = reply["sportAwardId"].toInt();
    account_->winCount = reply["winCount"].toInt();
  }
  // The list is rebuilt from the reply, so opponents missing from it disappear.
  defiers.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value& entry = list.at(i);
    const std::int32_t targetId = entry["targetId"].toInt();
    // A targetId seen before updates the record already in the list: entries 5, 8, 5 give two
    // records, and the first holds the later values of 5.
    const auto same = std::find_if(defiers.begin(), defiers.end(), [&](const QXDefierInfo& d) { return d.targetId == targetId; });
    if (same != defiers.end()) same->update(entry);
    else defiers.push_back(QXDefierInfo::createChanllengerObj(entry));
  }
  runtime::trace(runtime::LogLevel::Info, "[QXArenaInfoManager.onShow]rank " + std::to_string(myRank) + " list " +
                                              std::to_string(defiers.size()));
  QXPlayerWaitWin::close();
  // The panel reads these values by position, so their order must not change.
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_ARENA, "QXArenaComponent",
                                     Value::array({reply["robTime"], reply["robWarriorId"], reply["whoRobIam"], reply["stageNum"]}),
                                     true, "parent");
  // The refresh event follows the opening of the panel and is fired only when the session flag
  // asks for it.
  if (QXSession::isRefreshAreanData()) execute(QXGlobaldef::UPDATE_AREAN_INFO);
}

void QXArenaInfoManager::onChallenge(const Value& reply) {
  // This also fires SHOW_ARENA_ICON, at a point where the lists below still hold the previous
  // fight.
  updateAreanInfo(reply);
  QXPlayerWaitWin::close();
  // The fight is stored before the panel is opened, so the warrior, princess and report queries
  // already answer for this fight.
  myWarriorList = reply["warrior"];
  defierWarriorList = reply["tagwarrior"];
  myPrincessList = reply["princess"];
  defierPrincessList = reply["tagprincess"];
  battleReportList = reply["battle_report"];
  winUserId = wireText(reply["battle_win_uid"]);
  lastChallenge_ = reply;
  const std::int32_t myTargetId = reply["myTargetId"].toInt();
  const std::int32_t defierTargetId = reply["defierTargetId"].toInt();
  if (account_ != nullptr) account_->winCount = reply["winCount"].toInt();
  runtime::trace(runtime::LogLevel::Info, "[QXArenaInfoManager.onChallenge]rows " + std::to_string(battleReportList.size()) +
                                              " winner " + winUserId);
  // Ten values read by position; the last is the level remembered by sendDefyInfoToService.
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_PK, "QXPKComponent",
                                     Value::array({myTargetId, defierTargetId, winUserId, reply["my_fightCapacity"],
                                                   reply["tag_fightCapacity"], reply["isHistory"], reply["isRob"].toInt(),
                                                   wireText(reply["robWarriorName"]), wireText(reply["robUserName"]), defierLvl}),
                                     true, "parent");
}

// The account is updated first, so listeners of the event read the new count.
void QXArenaInfoManager::onBuyCount(const Value& reply) {
  updateAreanInfo(reply);
  execute(QXGlobaldef::UPDATE_SELF_AREAN_INFO);
}

void QXArenaInfoManager::onClearCd(const Value& reply) {
  updateAreanInfo(reply);
  execute(QXGlobaldef::UPDATE_AREAN_COOL_TIME);
}

// Takes only the gift id itself; the whole reply goes on with the first event, and the arena's own
// display is told after it.
void QXArenaInfoManager::onRankAward(const Value& reply) {
  if (account_ != nullptr) account_->areanRewardGiftId = reply["sportAwardId"].toInt();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply);
  execute(QXGlobaldef::UPDATE_SELF_AREAN_INFO);
}

// Replaces the former list, best rank first. Both elite replies come through here, so the order is
// the same after opening and after a worship.
void QXArenaInfoManager::takeElites(const Value& list) {
  elites = recordsOf(list);
  if (!elites.empty()) sortByRank(elites);
}

void QXArenaInfoManager::onElite(const Value& reply) {
  takeElites(reply["eliteList"]);
  hasWorship = reply["isWorship"].toBool();
  // The panel is given just the user ids, in rank order; getElitInfo finds the record for an id.
  std::vector<Value> rows;
  for (const QXDefierInfo& e : elites) rows.push_back(Value(e.id));
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_ELITE, "QXEliteComponent", Value::array(std::move(rows)), true,
                                     "parent");
}

void QXArenaInfoManager::onWorship(const Value& reply) {
  hasWorship = reply["isWorship"].toBool();
  // honourPoint is the new total and overwrites the old one; addhonour, the gain, is used only for
  // the tip below.
  if (classInfo_ != nullptr) classInfo_->honourPoint = reply["honourPoint"].toInt();
  takeElites(reply["eliteList"]);
  // The list has to be replaced before this event, which carries it to the listeners.
  QXFunctionManager::instance().executeFunction(ELITE_REFRESH, elites);
  const std::string honour = QXCoreServices::localMessage("honorValue");
  // The label is used twice, alone and with the gain joined on directly: a gain of 5 shows the
  // label followed by 5, with no space added.
  QXFadeMsgTip::normalAwardMsg(
      QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, "honour", QXGlobaldef::ASSET_TYPE_GIF), honour,
      honour + std::to_string(reply["addhonour"].toInt()));
}

// Nothing is stored here; listeners of the event take what they need from the reply.
void QXArenaInfoManager::onResult(const Value& reply) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply);
}

// Nothing is stored here either. The first three values match those onShow gives the arena panel,
// but the fourth is whoRobIam_Id here and stageNum there.
void QXArenaInfoManager::onRobbed(const Value& push) {
  QXFunctionManager::instance().executeFunction(
      QXGlobaldef::UPDATE_RAVAGE_WARRIOR,
      Value::array({push["robTime"], push["robWarriorId"], push["whoRobIam"], push["whoRobIam_Id"]}));
}
