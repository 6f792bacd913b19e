/*
 * Keeps the trials record in step with the server and decides whether a run may start. Requests go
 * out through BattlePanelRequests, and replies come back over bus handlers that overwrite the
 * record with the server's numbers, so runs and purchases are not counted locally. onStart hands
 * the wave to the battle module, onNext refreshes the counts, and onEnd stores the totals and
 * opens the result popup. Gifts follow from the best wave and the account's collected index.
 * Account and class record may be null, in which case writes to them are skipped.
 */
#include "features/adventure/QXTrialClassInfoManager.h"

#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/BattleSession.h"
#include "core/IGameUi.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/adventure/QXUserClassInfo.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXVIPTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXGoldCommonUtil.h"

using runtime::amf::Value;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace {

struct TrialSlot {
  QXTrialClassInfoManager* manager = nullptr;
};

// One element per handler; the element's address, not its value, makes each registration's id
// unique. A fifth handler needs a fifth element.
const char kTrialHandlerIds[4] = {};

void trialLog(const std::string& line) { runtime::trace(runtime::LogLevel::Info, "[ui]trials " + line); }

}  // namespace

QXTrialClassInfoManager::QXTrialClassInfoManager() {
  QXContext::current().slot<TrialSlot>().manager = this;
  const std::pair<std::int32_t, void (QXTrialClassInfoManager::*)(const Value&)> handlers[] = {
      {Down::CLASS_TRIALS_START, &QXTrialClassInfoManager::onStart},
      {Down::CLASS_TRIALS_NEXT, &QXTrialClassInfoManager::onNext},
      {Down::CLASS_TRIALS_END, &QXTrialClassInfoManager::onEnd},
      {Down::CLASS_TRIALS_BATCH_AWARD, &QXTrialClassInfoManager::onBatchAward},
  };
  std::size_t index = 0;
  for (const auto& [id, handler] : handlers) {
    // Copied to a plain local because a lambda cannot capture a structured binding before C++20.
    const auto method = handler;
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, &kTrialHandlerIds[index++]},
                          [this, method](const QXFunctionArgs& args) { (this->*method)(args.get<Value>(0)); });
  }
}

QXTrialClassInfoManager::~QXTrialClassInfoManager() {
  // Leaves the slot alone if another manager has taken it over since.
  if (TrialSlot* slot = QXContext::current().findSlot<TrialSlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
}

QXTrialClassInfoManager* QXTrialClassInfoManager::current() {
  TrialSlot* slot = QXContext::current().findSlot<TrialSlot>();
  return slot ? slot->manager : nullptr;
}

// startBatch is not part of the login reply; it is set by onStart.
void QXTrialClassInfoManager::onLoginRecvTrialInfo(const Value& response) {
  runtime::trace(runtime::LogLevel::Debug, "[QXTrialClassInfoManager.onLoginRecvTrialInfo]");
  trialClassInfo_.trialsMaxBatch = response["trialsMaxBatch"].toInt();
  trialClassInfo_.leftTrialsCount = response["trialsCount"].toInt();
  trialClassInfo_.trialsScore = response["trialsScore"].toInt();
  trialClassInfo_.todayBuyTrialsCount = response["todayBuyTrialsCount"].toInt();
}

void QXTrialClassInfoManager::startToTrialFight() { BattlePanelRequests::send(Up::CLASS_TRIALS_START, Value::object()); }

void QXTrialClassInfoManager::nextBatchFight(std::int32_t batch) {
  BattlePanelRequests::send(Up::CLASS_TRIALS_NEXT, Value::object({{"currentBatch", Value(batch)}}));
}

void QXTrialClassInfoManager::endTrialFight(std::int32_t batch, std::int32_t lastBatchTick) {
  // The message carries the wave before the given one: batch 13 is sent as 12, and batch 1 as 0.
  BattlePanelRequests::send(Up::CLASS_TRIALS_END, Value::object({{"currentBatch", Value(batch - 1)},
                                                                 {"lastBatchTick", Value(lastBatchTick)}}));
}

void QXTrialClassInfoManager::sendTrialsRewadInfoToService() {
  BattlePanelRequests::send(Up::CLASS_TRIALS_BATCH_AWARD, Value::object());
}

std::int32_t QXTrialClassInfoManager::purchasesLeft() const {
  if (account_ == nullptr || !account_->isVIP()) return 0;
  const auto vip = tables::lookup(&QXTemplateDataManager::vipLoader, account_->vipLvl());
  // Can fall below 0 if more was bought today than the level allows, so callers should test for <=
  // 0 as applyStartRule does. A VIP level without a row gives 0.
  return vip ? vip->trials_count - trialClassInfo_.todayBuyTrialsCount : 0;
}

std::int32_t QXTrialClassInfoManager::nextPurchasePrice() const {
  // The price is worked out from the purchases already made today, so it must be read afresh after
  // each reply that changes that count.
  return QXFormulaUtil::runFormulaInt("trials_count_gold", {{"buy_count", trialClassInfo_.todayBuyTrialsCount}});
}

void QXTrialClassInfoManager::applyStartRule(const std::function<void()>& start) const {
  if (trialClassInfo_.leftTrialsCount > 0) return start();
  if (purchasesLeft() <= 0) {
    trialLog("no run left, none to buy");
    QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("noTrainChance"));
    return;
  }
  // The start is handed on as the action of the gold step instead of being run here. The record is
  // not touched: the new run and purchase counts come with the reply to CLASS_TRIALS_NEXT.
  QXGoldCommonUtil::consumeGold(nextPurchasePrice(), QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_TRIAL_COUNT),
                                start);
}

std::int32_t QXTrialClassInfoManager::trialsAwardIndex() const {
  return account_ != nullptr ? account_->trialsAwardIndex : 0;
}

bool QXTrialClassInfoManager::isCanReceiveTrialsReward() const {
  // Whole-number division counts the gifts earned so far: a best wave of 37 earns 3, so a gift is
  // waiting at index 2 but not at index 3.
  return trialClassInfo_.trialsMaxBatch / 10 > trialsAwardIndex();
}

std::shared_ptr<QXGiftTemplate> QXTrialClassInfoManager::giftOf(std::int32_t k) {
  // The formula maps the gift's number to a template id, so gift rows need not be numbered in wave
  // order.
  const std::int32_t id = QXFormulaUtil::runFormulaInt("trials_wave_award", {{"award_num", k}});
  return tables::lookup(&QXTemplateDataManager::giftLoader, id);
}

// The index counts gifts already collected, so the next one is index + 1: with 2 collected this
// looks up gift 3.
std::shared_ptr<QXGiftTemplate> QXTrialClassInfoManager::getGiftTemp() const { return giftOf(trialsAwardIndex() + 1); }

void QXTrialClassInfoManager::onStart(const Value& reply) {
  trialClassInfo_.startBatch = reply["startBatch"].toInt();
  BattleSession::currentTollgate() = reply["tollgateId"].toInt();
  trialLog("start at wave " + std::to_string(trialClassInfo_.startBatch) + ", tollgate " +
      std::to_string(BattleSession::currentTollgate()));
  // Called last, so that code run by the switch already finds the start wave and the current
  // tollgate in place.
  if (roads_.toBattleModule) roads_.toBattleModule(std::any(trialClassInfo_.startBatch));
}

// The only place where a purchase made for a run becomes visible: gold, purchases and runs left
// are all replaced by the server's values.
void QXTrialClassInfoManager::onNext(const Value& reply) {
  if (account_ != nullptr) account_->setGold(reply["gold"].toInt());
  trialClassInfo_.todayBuyTrialsCount = reply["todayBuyTrialsCount"].toInt();
  trialClassInfo_.leftTrialsCount = reply["trialsCount"].toInt();
  trialLog("next: runs left " + std::to_string(trialClassInfo_.leftTrialsCount) + ", bought today " +
      std::to_string(trialClassInfo_.todayBuyTrialsCount));
}

void QXTrialClassInfoManager::onEnd(const Value& reply) {
  // Taken before the next line overwrites the score; the popup needs both the old and the new
  // value.
  const std::int32_t preScore = trialClassInfo_.trialsScore;
  trialClassInfo_.trialsScore = reply["trialsScore"].toInt();
  if (classInfo_ != nullptr) classInfo_->honourPoint = reply["honourPoint"].toInt();
  const std::int32_t addHonourPoint = reply["addHonourPoint"].toInt();
  const std::int32_t currentBatch = reply["currentBatch"].toInt();
  if (account_ != nullptr) account_->setSilver(reply["silver"].toInt());
  const std::int32_t addSilver = reply["addSilver"].toInt();
  trialClassInfo_.trialsMaxBatch = reply["trialsMaxBatch"].toInt();
  // Executed after the honour points are stored, so listeners read the new value. It is sent even
  // without a class record.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::HONOUR_POINT_CHANGED);
  // A run that ended before finishing its first wave can report 0, and the popup then shows wave
  // 1.
  const std::int32_t batch = currentBatch > 0 ? currentBatch : 1;
  trialLog("end: wave " + std::to_string(batch) + ", score " + std::to_string(preScore) + " -> " +
      std::to_string(trialClassInfo_.trialsScore) + ", best " + std::to_string(trialClassInfo_.trialsMaxBatch));
  // The popup gets the gains as the server sent them, next to the two scores; the best wave is
  // logged but not passed on.
  const Value result = Value::object({{"batch", Value(batch)},
                                      {"addSilver", Value(addSilver)},
                                      {"preScore", Value(preScore)},
                                      {"score", Value(trialClassInfo_.trialsScore)},
                                      {"addHonours", Value(addHonourPoint)}});
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_TRIAL_RESULT, "QXDevildomFightResultComponent",
                                     Value::array({result}), true, "popup");
}

void QXTrialClassInfoManager::onBatchAward(const Value& reply) {
  // Stored before the keys below are executed, so that listeners calling isCanReceiveTrialsReward
  // or getGiftTemp see the gift as collected and get the next one.
  if (account_ != nullptr) account_->trialsAwardIndex = reply["trialsAwardIndex"].toInt();
  trialLog("gift collected, index " + std::to_string(trialsAwardIndex()));
  // This key alone receives the reply; the two after it carry no data, so their listeners have to
  // read the state themselves.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply, true);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_TRIALS_REWARD_INFO);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_TRIALS_GIFT_BTN);
}
