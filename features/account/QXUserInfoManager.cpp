/*
 * Turns the login answer into a filled account record with running countdowns, then keeps energy
 * and levy counts moving as those countdowns complete. onLoginResult drives the helpers in a fixed
 * order: open levels, message protection, first fields, the countdowns that read them, the
 * remaining fields, and last the fight and energy countdowns. The global sources are installed
 * after that and the bus is told at the very end. Completion callbacks hold a plain pointer to the
 * manager and work on its record, and the destructor withdraws the global sources that point back
 * to it.
 */
#include "features/account/QXUserInfoManager.h"

#include <climits>
#include <cmath>
#include <memory>

#include "core/IAccountAwards.h"
#include "core/IUserInfoSource.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "templates/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "features/account/QXAccountAwards.h"
#include "features/account/QXDecorateOpenLvlManager.h"
#include "features/account/QXInnGuestInfo.h"
#include "features/account/QXUserInfoSource.h"
#include "network/QXConnectionManager.h"
#include "network/QXNetworkContext.h"
#include "core/QXCoreServices.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"
#include "runtime/Log.h"
#include "security/QXNetSecurity.h"
#include "ui/QXAlert.h"

using runtime::amf::Value;
using runtime::cutInt32;

namespace {

// A missing or null field becomes an empty string and is not passed to toText.
std::string text(const Value& v) { return v.isNullish() ? std::string() : v.toText(); }
void announceFromManager(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }

// The levels 1 to 60 at which the formula's count changes.
std::vector<std::int32_t> openLevels(std::string_view formula) {
  // A level is listed once however far the count moves there. Counts of 1, 1, 3 at levels 1 to 3
  // give the list 1, 3; a count of 0 at level 1 equals the starting value, so level 1 is then left
  // out.
  std::vector<std::int32_t> levels;
  double previous = 0;
  for (std::int32_t lv = 1; lv <= 60; ++lv) {
    const double count = QXFormulaUtil::runFormula(formula, {{"manor_lv", lv}});
    if (count != previous) {
      previous = count;
      levels.push_back(lv);
    }
  }
  return levels;
}

// Fills the shared lists, which init has to create before instance is dereferenced. A formula that
// throws leaves the lists after it unfilled; onLoginResult catches the exception.
void computeDecorateOpenLevels() {
  QXDecorateOpenLvlManager::init();
  QXDecorateOpenLvlManager& lists = *QXDecorateOpenLvlManager::instance();
  lists.cityOpenLvls = openLevels("inn_decoration_num");
  lists.orchardOpenLvls = openLevels("tree_decoration_num");
  // Five fixed entries, all open from level 1; no formula is asked for these.
  lists.lootOpenLvls = {1, 1, 1, 1, 1};
  lists.trainOpenLvls = openLevels("weapon_num");
  lists.castleOpenLvls = openLevels("castle_decoration_num");
}

}  // namespace

// Works on any answer: a value that is not an array gives an empty list. The local record must
// already hold its user id and name, since both are read for each row.
std::vector<std::shared_ptr<QXInnGuestInfo>> QXUserInfoManager::parseInnInfo(const Value& rows,
                                                                            const QXUserInfo& local) {
  std::vector<std::shared_ptr<QXInnGuestInfo>> guests;
  for (std::size_t i = 0; rows.isArray() && i < rows.size(); ++i) {
    const Value& row = rows[i];
    auto guest = std::make_shared<QXInnGuestInfo>();
    guest->figureUrl = text(row["figureUrl"]);
    guest->guestId = text(row["guestIdObject"]);
    guest->awardSiler = row["awardSiler"].toInt();
    // The local name wins over the one in the row, so the player's own entry matches the record.
    guest->guestName = guest->guestId == local.userId ? local.userName() : text(row["guestName"]);
    guest->stayHours = row["stayHours"].toInt();
    guest->startTimer(row["countDown"].toInt());
    guests.push_back(std::move(guest));
  }
  return guests;
}

// Runs the whole fill. Both early returns leave the record, the connection's seed and the
// installed sources as they were, and LOGIN_SUCCEEDED is not executed.
void QXUserInfoManager::onLoginResult(const Value& response) {
  // A harness without any formula module fills the record without what formulas give.
  formulas_ = QXFormulaUtil::hasFormula();
  if (!formulas_) runtime::trace(runtime::LogLevel::Warn, "[QXUserInfoManager.onLoginResult]no formula module");
  try {
    if (formulas_) computeDecorateOpenLevels();
  } catch (const std::exception& e) {
    runtime::trace(runtime::LogLevel::Error, std::string("[startup]failed account fill: ") + e.what());
    QXCoreServices::ui().showGameAlert(QXAlert::SYSTEM_ALERT, "", e.what(), {});
    return;
  }
  // The open-level lists have already been replaced when a refused answer ends the fill here.
  if (response["result"].toInt() != QXGlobaldef::SOCKET_CORRECT_RESULT) return;
  // Every later request on the game connection is protected with this seed.
  if (const auto& manager = QXSession::nonFightConnectionManager()) {
    manager->setNetSecurity(
        std::make_shared<QXNetSecurity>(response["netSeed"].toNumber(), manager->context().protection));
  }
  // The order matters: createFirstCountdowns takes its starting seconds and the collect status
  // from the fields that copyFirstPart has just written. Run the other way round, the countdowns
  // would start from the old values.
  copyFirstPart(response);
  createFirstCountdowns();
  copySecondPart(response);
  userInfo_.beginEnergyRecoveryTime = static_cast<std::int32_t>(QXCoreServices::loop().nowMs());
  // Set before the announcement below, so listeners of the login already see it as true.
  userInfo_.loginOk = true;
  createFightAndEnergyCountdowns(response);
  userInfo_.crystalCeilingUpdateCount = response["crystalCeilingUpdateCount"].toInt();
  userInfo_.crystalMaxExpCount = response["crystalMaxExpCount"].toInt();
  userInfo_.crystalCoefficient = response["crystalCoefficient"].toInt();
  userInfo_.userWorkNum = response["guestNum"].toInt();
  userInfo_.userWorkLeftTime = response["checkoutCountDown"].toNumber();
  // The helpers below the account feature (gold checks, level terms) read the record through this.
  IUserInfoSource::install(std::make_shared<QXUserInfoSource>(*this));
  // The battle's panels write the totals of settled fights through this.
  IAccountAwards::install(std::make_shared<QXAccountAwards>(*this));
  // Comes last, so that listeners find the record filled, the countdowns made and both sources
  // installed. They also get the raw answer, for fields the record does not take.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::LOGIN_SUCCEEDED, response);
}

// The announcing setters execute their keys in the middle of the copy, so a listener run from here
// sees a partly filled record. Code that needs the whole record belongs on LOGIN_SUCCEEDED.
void QXUserInfoManager::copyFirstPart(const Value& r) {
  QXUserInfo& u = userInfo_;
  u.userId = text(r["userId"]);
  u.setUserName(text(r["userName"]));
  u.recharge = r["recharge"].toInt();
  u.energy = r["energy"].toInt();
  u.maxEnergy = r["maxEnergy"].toInt();
  // An absent field is stored as null, not undefined, here and for the other raw values, so
  // readers meet one form of "nothing".
  u.setFigureUrl(r["figureUrl"].isUndefined() ? Value::null() : r["figureUrl"]);
  u.buyEnergyPrice = r["buyEnergyPrice"].toInt();
  u.setManorLvl(r["manorLvl"].toInt());
  u.notApplyAward = r["notApplyAward"].toBool();
  u.userGameRegTime = r["regTime"].isNullish() ? 0 : r["regTime"].toNumber();
  u.hasAmbritVipAward = r["hasAmbritVipAward"].toBool();
  u.sex = r["sex"].toBool();
  u.teamCountBuyNum = r["teamCountBuyNum"].toInt();
  u.finishChapters = r["finishChapters"].isUndefined() ? Value::null() : r["finishChapters"];
  u.finishTollgates = r["finishTollgates"].isUndefined() ? Value::null() : r["finishTollgates"];
  u.setSilver(r["silver"].toInt());
  u.setGold(r["gold"].toInt());
  u.fightCoolStatus = r["fightCoolStatus"].toBool();
  u.fightCoolTime = r["fightCoolTime"].toInt();
  u.castleDecoration = r["castleDecor"].isUndefined() ? Value::null() : r["castleDecor"];
  // Needs userId and userName from the top of this method to recognise the local player among the
  // guests.
  u.innList = parseInnInfo(r["guests"], u);
  u.chapterAwardStateList = r["chapterAwardStateArray"].isUndefined() ? Value::null() : r["chapterAwardStateArray"];
  u.teamCount = r["teamCount"].toInt();
  u.olympicEventId = r["olympicEventIds"].isUndefined() ? Value::null() : r["olympicEventIds"];
  u.olympicEventCount = r["olympicEventCount"].isUndefined() ? Value::null() : r["olympicEventCount"];
  u.achievementTitleId = r["achievementTitleId"].toInt();
  // The session keeps its own copy of the title id, which this line brings level with the record.
  QXSession::currentAchievementId() = u.achievementTitleId;
  u.addRecruitNum = r["addRecruitNum"].toInt();
  u.exp = r["exp"].toInt();
  u.equipmentFragment = r["equipmentFragment"].toInt();
  u.randomStateNum = r["randomStateNum"].toInt();
  // Kept one above the server's count: 0 bought gives 1, the field's default, and 3 bought gives
  // 4.
  u.buyRandomStateNum = r["randomBuyCount"].toInt() + 1;
  u.areanCd = r["sportsCd"].toInt();
  u.buyDefyCount = r["sportsBuyCount"].toInt();
  u.defyCount = r["sportsCount"].toInt();
  u.addTrainSlot = r["addTrainSlot"].toInt();
  u.myRank = r["myRank"].toInt();
  u.tollgateProgressId = r["tollgateProgress"].toInt();
  u.currentRechargeGold = r["rechargeGold"].toInt();
  u.rechargeOrderMoney = r["rechargeOrderMoney"].isUndefined() ? Value::null() : r["rechargeOrderMoney"];
  u.lootSlotCount = r["lootSlotCount"].toInt();
  u.castleDecorationSlotCount = r["castleDecorSlotCount"].toInt();
  u.citySlotCount = r["innSlotCount"].toInt();
  u.collectStatus = r["collectStatus"].toBool();
  u.collectCount = r["collectCount"].toInt();
  u.collectCountDown = r["collectCountDown"].toInt();
  u.collectRecoveryCountDown = r["collectRecoveryCountDown"].toInt();
}

// Reads the seconds from the record, not from the answer, so copyFirstPart must have run. INT_MAX
// stands where a countdown has no ceiling of its own.
void QXUserInfoManager::createFirstCountdowns() {
  QXUserInfo& u = userInfo_;
  u.collectRecoveryCountDownTimer = QXCountDownTimer::create(u.collectRecoveryCountDown, INT_MAX, true,
                                                             [this](const std::any&) { onCollectRecovered(); });
  // Without a formula module there is no ceiling to compute, so the largest value takes its place.
  const std::int32_t collectCeiling = formulas_ ? QXFormulaUtil::runFormulaInt("max_collect_cooltime", {}) : INT_MAX;
  u.collectionCountDownTimer = QXCountDownTimer::create(u.collectCountDown, collectCeiling, u.collectStatus,
                                                        [this](const std::any&) {
                                                          // Completion brings the plain fields in line with
                                                          // the finished countdown and executes no bus key.
                                                          userInfo_.collectCountDown = 0;
                                                          userInfo_.collectStatus = true;
                                                        });
  u.coolAreanTimer = QXCountDownTimer::create(u.areanCd, INT_MAX, true, [this](const std::any&) {
    // Cleared before the two announcements, so that their listeners read 0.
    userInfo_.areanCd = 0;
    announceFromManager(QXGlobaldef::UPDATE_AREAN_COOL_TIME);
    announceFromManager(QXGlobaldef::SHOW_ARENA_ICON);
  });
  startRankRewardTimer();
  startSummonTimer();
}

// Each completion calls this again, which computes the remaining time afresh and puts a new
// countdown in the record. A pointer kept from before still refers to the finished one, so fetch
// it from the record each time.
void QXUserInfoManager::startRankRewardTimer() {
  userInfo_.coolRewardTimer = QXCountDownTimer::create(QXGlobalFunction::getRankRewardResidueTime(), INT_MAX, true,
                                                       [this](const std::any&) { startRankRewardTimer(); });
}

void QXUserInfoManager::startSummonTimer() {
  userInfo_.summonWarriorTimer =
      QXCountDownTimer::create(QXGlobalFunction::getSummonWarriorResidueTime(), INT_MAX, true, [this](const std::any&) {
        // Announced before the restart: listeners run while the record still holds the finished
        // countdown.
        announceFromManager(QXGlobaldef::REFRESH_SUMMON_WARRIOR);
        startSummonTimer();
      });
}

void QXUserInfoManager::copySecondPart(const Value& r) {
  QXUserInfo& u = userInfo_;
  u.enforceCount = r["collectGoldNum"].toInt();
  u.speedTrainingCount = r["speedTrainingCount"].toInt();
  // The answer counts in minutes and the record in seconds. Multiplying before the cut keeps part
  // minutes: 2.5 becomes 150, where cutting first would give 120.
  u.nextAwardTime = cutInt32(r["nextAwardTime"].toNumber() * 60);
  u.onlineAward = r["onlineAward"].isUndefined() ? Value::null() : r["onlineAward"];
  u.currentOnlineId = r["currentOnlineId"].toInt();
  u.allOnlineAwardGiftIdList =
      r["allOnlineAwardGiftIdList"].isUndefined() ? Value::null() : r["allOnlineAwardGiftIdList"];
  u.growAward = r["growAward"].isUndefined() ? Value::null() : r["growAward"];
  u.shareScore = r["shareScore"].toInt();
  u.shareScoreAward = r["shareScoreAward"].isUndefined() ? Value::null() : r["shareScoreAward"];
  u.today = r["today"].toInt();
  u.crystalExp = r["crystalExp"].toInt();
  u.expLimit = r["crystalExpCeiling"].toInt();
  u.ambritVIPNewAwardTime = r["ambritVipNewAwardTime"].toInt();
  u.recMalowayVIPNewAwardTime = r["malowayVipNewAwardTime"].toInt();
  u.uniqueLoginAward = r["uniqueLoginAward"].toBool();
  u.picWarriorId = r["warriorId"].toInt();
  u.warriorPatch = r["warriorPatch"].toInt();
  u.trialsAwardIndex = r["trialsAwardIndex"].toInt();
  u.wishScore = r["wishScore"].toInt();
  u.firstRechargeAwardState = r["firstRechargeAwardState"].toInt();
  u.buyEnergyNum = r["buyEnergyNum"].toInt();
  u.noReadCount = r["noReadCount"].toInt();
  // Uses the same rechargeGold that went into currentRechargeGold, so this level and vipLvl()
  // agree at login. Later changes of currentRechargeGold move vipLvl() alone, until
  // setGameVipLevel is called.
  u.setGameVipLevel(QXGlobalFunction::getUserRechargeVipLevel(r["rechargeGold"].toInt()));
}

// The fight countdown starts from fields of the record and has no completion callback. The energy
// seconds come straight from the answer, because the record keeps them only inside the countdown.
void QXUserInfoManager::createFightAndEnergyCountdowns(const Value& r) {
  QXUserInfo& u = userInfo_;
  u.fightCoolTimeCountTimer =
      QXCountDownTimer::create(u.fightCoolTime, formulas_ ? QXFormulaUtil::runFormulaInt("max_fight_cooltime") : INT_MAX, u.fightCoolStatus);
  u.energyRecoveryCountTimer = QXCountDownTimer::create(r["energyRecoveryTime"].toInt(), INT_MAX, true,
                                                        [this](const std::any&) { onEnergyRecovered(); });
}

// Gives one point per completed countdown. With a maximum of 10, energy 8 becomes 9 and the
// countdown is set again; 9 becomes 10 and it is not.
void QXUserInfoManager::onEnergyRecovered() {
  QXUserInfo& u = userInfo_;
  // Also covers energy above the maximum, which is neither cut down nor announced.
  if (u.energy >= u.maxEnergy) return;
  u.energy += 1;
  if (u.energy < u.maxEnergy && u.energyRecoveryCountTimer)
    u.energyRecoveryCountTimer->setInterval(QXFormulaUtil::runFormulaInt("energy_recovery"));
  // Executed for the last point too, after the countdown has its new seconds, so listeners can
  // read both.
  announceFromManager(QXGlobaldef::ENERGY_RECOVERY_COMPLETE);
}

// The levy counterpart of onEnergyRecovered, with the limit taken from a formula on each call.
// With a limit of 3, a count of 1 becomes 2 and more time is added; 2 becomes 3 and none is.
// Unlike energy, a gained levy executes no bus key.
void QXUserInfoManager::onCollectRecovered() {
  QXUserInfo& u = userInfo_;
  const std::int32_t most = QXFormulaUtil::runFormulaInt("collect_count", {});
  if (u.collectCount >= most) return;
  u.collectCount += 1;
  if (u.collectCount < most && u.collectRecoveryCountDownTimer)
    u.collectRecoveryCountDownTimer->addSecond(QXFormulaUtil::runFormulaInt("collect_count_recovery_time"));
}

// Withdraws only what refers to this manager. A null pointer or another implementation fails the
// cast, and a source made for a different manager fails the second test; both stay installed.
QXUserInfoManager::~QXUserInfoManager() {
  // A source must not outlive the record it reads.
  if (auto* source = dynamic_cast<QXUserInfoSource*>(IUserInfoSource::current()); source != nullptr && source->reads(*this))
    IUserInfoSource::install(nullptr);
  // The awards object is checked separately, since it can be replaced independently of the source.
  if (auto* awards = dynamic_cast<QXAccountAwards*>(IAccountAwards::current()); awards != nullptr && awards->writes(*this))
    IAccountAwards::install(nullptr);
}
