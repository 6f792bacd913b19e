/*
 * Keeps fightInfo in step with the server's boss messages. The constructor ties one member
 * function to each message number on the bus. A handler copies the reply's fields into fightInfo
 * first and only then tells the rest of the program, by a bus key, a popup or the module switch,
 * so a listener that reads fightInfo finds the new values. The count-down runs beside fightInfo
 * and announces its own changes.
 */
#include "features/adventure/BeatBossInfoManager.h"

#include <climits>
#include <string>

#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;

namespace {

// One owner token per handler, so that each can be removed on its own.
const char kHandlerIds[8] = {};

void log(const std::string& line) { runtime::trace(runtime::LogLevel::Info, "[ui]boss " + line); }

void announce(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }

}  // namespace

BeatBossInfoManager::BeatBossInfoManager() {
  using Up = QXUpwardProtocol;
  // A new reply needs a row here and one more element in kHandlerIds: the seven rows take tokens 0
  // to 6 and the forced end takes token 7, the last.
  const std::pair<std::int32_t, void (BeatBossInfoManager::*)(const Value&)> handlers[] = {
      {Up::BOSS_BATTLE_INFO, &BeatBossInfoManager::onBattleInfo},
      {Up::BOSS_BATTLE_BUY_INSPIRE, &BeatBossInfoManager::onBuyInspire},
      {Up::CLEAR_BOSS_BATTLE_CD, &BeatBossInfoManager::onClearCd},
      {Up::BOSS_BATTLE_START, &BeatBossInfoManager::onBattleStart},
      {Up::BOSS_BATTLE_END, &BeatBossInfoManager::onBattleEnd},
      {Up::BOSS_RANK_LIST, &BeatBossInfoManager::onRankList},
      {Up::BOSS_FIGHT_AWARD, &BeatBossInfoManager::onBossFightAward},
  };
  std::size_t index = 0;
  for (const auto& entry : handlers) {
    // Copied out of the table because the lambda outlives it: the table is gone when the
    // constructor returns.
    const auto handler = entry.second;
    bus_.registerFunction(std::to_string(entry.first), QXFunctionId{this, &kHandlerIds[index++]},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  }
  // Registered apart from the table because its handler takes no reply.
  bus_.registerFunction(std::to_string(QXUpwardProtocol::BOSS_BATTLE_COMPEL_END_COMMAND),
                        QXFunctionId{this, &kHandlerIds[index]}, [this](const QXFunctionArgs&) { onCompelEnd(); });
}

BeatBossInfoManager::~BeatBossInfoManager() {
  // The timer may never have been made, and as it is shared, other holders can keep it after the
  // manager is gone.
  if (cdTimer_) cdTimer_->removeRelation();
}

const std::shared_ptr<QXCountDownTimer>& BeatBossInfoManager::cdTimer() {
  // The callback captures nothing, so it does not depend on this manager's lifetime. It uses the
  // same key as onClearCd, so a listener needs only one registration for both.
  if (!cdTimer_)
    cdTimer_ = QXCountDownTimer::create(0, INT_MAX, true, [](const std::any&) { announce(BOSS_FIGHT_CD_CHANGED); });
  return cdTimer_;
}

void BeatBossInfoManager::onRecvLoginInfo(const Value& response) {
  runtime::trace(runtime::LogLevel::Debug, "[BeatBossInfoManager.onRecvLoginInfo]");
  // Sets the state without announcing it, unlike the later replies.
  fightInfo.awardState = response["bossAwardState"].toInt();
}

void BeatBossInfoManager::onBattleInfo(const Value& reply) {
  fightInfo.battleCD = reply["battleCd"].toInt();
  // Cleared first so that the reply's seconds replace what was left instead of adding to it: with
  // 20 s left and a reply of 60, the count-down gets 60, not 80.
  cdTimer()->clear();
  cdTimer()->addSecond(fightInfo.battleCD);
  fightInfo.inspireCount = reply["inspireCount"].toInt();
  log("info cool-down " + std::to_string(fightInfo.battleCD) + " s, inspires " + std::to_string(fightInfo.inspireCount));
  announce(BOSS_BATTLE_INFO_COMPLETE);
}

void BeatBossInfoManager::onBuyInspire(const Value& reply) {
  // The reply carries the new gold total, not the price, so it is set and not subtracted. Without
  // an account only the gold is skipped.
  if (account_ != nullptr) account_->setGold(reply["gold"].toInt());
  fightInfo.inspireCount = reply["inspireCount"].toInt();
  log("inspires " + std::to_string(fightInfo.inspireCount));
  announce(BOSS_FIGHT_ENCOURAED_CHANGED);
}

void BeatBossInfoManager::onClearCd(const Value& reply) {
  if (account_ != nullptr) account_->setGold(reply["gold"].toInt());
  fightInfo.battleCD = reply["battleCd"].toInt();
  // No seconds are added afterwards, so the count-down stays cleared whatever battleCd the reply
  // gave. The announcement below tells listeners at once.
  cdTimer()->clear();
  log("cool-down cleared");
  announce(BOSS_FIGHT_CD_CHANGED);
}

void BeatBossInfoManager::onBattleStart(const Value& reply) {
  fightInfo.manorLvlAvg = reply["manorLvlAvg"].toInt();
  fightInfo.battleCount = reply["battleCount"].toInt();
  log("start: world level " + std::to_string(fightInfo.manorLvlAvg) + ", fight " + std::to_string(fightInfo.battleCount));
  // The boss screen is closed before the module switch. An unset road is skipped, since calling an
  // empty std::function throws.
  QXCoreServices::ui().closeComponentList({std::string(ComponentType::COMPONENT_DAILY_BEAT_BOSS)});
  if (roads_.toBattleModule) roads_.toBattleModule({});
}

void BeatBossInfoManager::onBattleEnd(const Value& reply) {
  fightInfo.battleCD = reply["battleCd"].toInt();
  fightInfo.battleCount = reply["battleCount"].toInt();
  fightInfo.inspireCount = reply["inspireCount"].toInt();
  // The popup gets a list of two, read by position: the damage as the reply gave it, then the win
  // flag made a plain boolean.
  const Value data = Value::array({reply["hurtValue"], Value(reply["battleState"].toBool())});
  log("end: damage " + reply["hurtValue"].toText() + (reply["battleState"].toBool() ? ", won" : ", lost"));
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_DAILY_BOSS_RESULT, "QXDailyBossResultComponent", data,
                                     true, "popup");
}

void BeatBossInfoManager::onRankList(const Value& reply) {
  // Rows are gathered aside and moved in whole, so each reply replaces the old ranking. An empty
  // ranking still leaves a list with no rows, which differs from the unset list before the first
  // reply.
  std::vector<QXBossHitmanInfo> rows;
  const Value& list = reply["bossRankArr"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Value& e = list.at(i);
    rows.push_back({e["bossId"].toInt(), e["userId"].toText(), e["userName"].toText(), e["userLvl"].toInt(),
                    e["hurtValue"].toInt(), e["userRank"].toInt(), e["battleCount"].toInt()});
  }
  fightInfo.hurtInfoList = std::move(rows);
  fightInfo.myHurt = reply["myHurt"].toInt();
  fightInfo.myRank = reply["myRank"].toInt();
  fightInfo.isActive = reply["isActive"].toBool();
  announce(RANK_LIST_COMPLETE);
}

void BeatBossInfoManager::onBossFightAward(const Value& reply) {
  fightInfo.awardState = reply["bossAwardState"].toInt();
  log("award claimed, state " + std::to_string(fightInfo.awardState));
  // The whole reply is passed on under a shared key, after awardState is set, so listeners can
  // already see the claim.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply, true);
}

void BeatBossInfoManager::onCompelEnd() {
  log("force end");
  announce(BOSS_FORCE_END);
}
