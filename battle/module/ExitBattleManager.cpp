/*
 * Carries out the ways of leaving a battle, each bound to a key of the function bus. A handler
 * does the work its exit needs, returns to the main module through toMain() and, for some exits,
 * then opens the adventure map or asks for another fight. What lies outside the battle is reached
 * through `services_`, whose members may be empty: an absent action is skipped and an absent value
 * counts as zero or none.
 */
#include "battle/module/ExitBattleManager.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleMessages.h"
#include "battle/module/BattleSession.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "battle/scene/QXScene.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "network/QXConnectionManager.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXVIPTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXGoldCommonUtil.h"

using runtime::amf::Value;

namespace {
// Owns the manager of one context, so each context has its own instance and key handlers.
struct ExitSlot {
  std::unique_ptr<ExitBattleManager> instance;
};
// One id per key, so that each handler is its own entry on the bus.
const char kExitKeyIds[std::size(ExitBattleManager::EXIT_KEYS)] = {};

void logExit(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[exit]" + text); }
}  // namespace

// Uses findSlot, so asking for the manager does not create its slot; before init() the answer is
// null.
ExitBattleManager* ExitBattleManager::instance() {
  ExitSlot* slot = QXContext::current().findSlot<ExitSlot>();
  return slot ? slot->instance.get() : nullptr;
}

// The keys are registered with the first call only. A later call replaces the services and keeps
// the instance, so the handlers stay valid and use the new services.
void ExitBattleManager::init(Services services) {
  ExitSlot& slot = QXContext::current().slot<ExitSlot>();
  if (!slot.instance) {
    slot.instance = std::make_unique<ExitBattleManager>();
    slot.instance->registerKeys();
  }
  slot.instance->services_ = std::move(services);
}

void ExitBattleManager::registerKeys() {
  const auto on = [this](std::size_t index, std::function<void(const QXFunctionArgs&)> fn) {
    // Only the address of the byte matters, as the second half of the id; its content is not read.
    keys_.registerFunction(EXIT_KEYS[index], QXFunctionId{this, &kExitKeyIds[index]}, std::move(fn));
  };
  on(0, [this](const QXFunctionArgs&) { exitClean(); });
  on(1, [this](const QXFunctionArgs&) { exitVictory(); });
  on(2, [this](const QXFunctionArgs&) { exitLose(); });
  on(3, [this](const QXFunctionArgs&) { exitLose(); });
  on(4, [this](const QXFunctionArgs&) { exitTollgate(); });
  on(5, [this](const QXFunctionArgs&) { exitRefreshBattle(); });
  on(6, [this](const QXFunctionArgs& args) {
    std::int32_t tollgate = 0;
    // An argument not held as a 32-bit integer leaves 0, which is passed on like any other id.
    if (args.holds<std::int32_t>(0)) tollgate = args.get<std::int32_t>(0);
    exitNextTollgate(tollgate);
  });
}

void ExitBattleManager::toMain() {
  // Leaving the battle: coming back to the application must not play a fight that is over.
  if (const auto& scene = QXSession::currentScene()) scene->removeAppEvent();
  if (services_.toMainUIModule) services_.toMainUIModule();
}

void ExitBattleManager::openAdventure() {
  QXCoreServices::ui().openComponent(ComponentType::COMPONENT_ADVENTURE_MAIN_PANEL, "QXNewWorldMapComponent",
                                     Value::array({Value(QXSession::autoPopAdventureType())}), true, "parent");
}

void ExitBattleManager::fight(std::int32_t tollgateId, bool isRandom) {
  QXSendFightKeyInfo request;
  request.tollgateId = tollgateId;
  request.isRandom = isRandom;
  request.autoRandom = false;
  request.juiceId = QXSession::defaultJuiceId();
  logExit("fight again: tollgate " + std::to_string(tollgateId) + (isRandom ? " random" : ""));
  if (services_.sendFightKey) services_.sendFightKey(request);
}

// Ends what the kind of fight still has open and returns to the main module last, while the scene
// and the connection can still be used here.
void ExitBattleManager::exitClean() {
  logExit("clean");
  const auto row = BattleSession::getTollgateTemplate();
  // Without a row the type is 0, which matches no kind of fight; battleType() would fail its
  // assertion here.
  const int type = row ? BattleSession::typeOf(*row) : 0;
  const auto& scene = QXSession::currentScene();
  // A replay only shows a trial, so its end is not sent.
  if (type == BattleSession::FIGHT_TYPE_TRIALS_FIGHT && !QXSession::isBattleReplay() && scene)
    BattleMessages::endTrialFight(*scene);
  if (type == BattleSession::FIGHT_TYPE_BOSS_FIGHT) {
    if (const auto& link = QXSession::fightConnectionManager()) link->disConnect();
  }
  // Tests the flag and not the row's type: the flag can be cleared while the row stays, and then
  // this part is skipped.
  if (BattleSession::isOnlineFight()) {
    if (services_.exitTeamHall) services_.exitTeamHall();
    if (const auto& link = QXSession::fightConnectionManager()) link->disConnect();
    QXCoreServices::ui().closeComponentList({std::string(ComponentType::COMPONENT_TEAM_ADVENTURE),
                                             std::string(ComponentType::COMPONENT_CHANNEL),
                                             std::string(ComponentType::COMPONENT_CHANNEL_LIST)});
  }
  // The scene of this client sets no application activate or deactivate
  // handlers, so there are none to clear.
  toMain();
}

// The main module comes first, so that the adventure map opens over it. Without the level service
// the level counts as 0.
void ExitBattleManager::exitVictory() {
  logExit("victory");
  toMain();
  const std::int32_t level = services_.manorLevel ? services_.manorLevel() : 0;
  if (level >= ADVENTURE_AFTER_VICTORY_LEVEL) openAdventure();
}

void ExitBattleManager::exitLose() {
  logExit("lose");
  QXCoreServices::ui().closeComponentList({std::string(ComponentType::COMPONENT_LOSE_REVIEW)});
  toMain();
}

void ExitBattleManager::exitTollgate() {
  logExit("tollgate map");
  toMain();
  openAdventure();
}

// Fights again after returning to the main module. Only single and trials fights start anew; the
// other types end at toMain().
void ExitBattleManager::exitRefreshBattle() {
  logExit("refresh battle");
  if (QXSession::isInBattleModule()) {
    if (const auto& scene = QXSession::currentScene()) scene->play();
  }
  toMain();
  switch (QXSession::currentBattleType()) {
    case BattleSession::FIGHT_TYPE_SINGLE:
      // Adventure type 0 repeats the last tollgate as an ordinary fight and 1 as a random one;
      // another value starts nothing.
      if (QXSession::autoPopAdventureType() == 0) fight(QXSession::lastTollgateId(), false);
      if (QXSession::autoPopAdventureType() == 1) fight(QXSession::lastTollgateId(), true);
      break;
    case BattleSession::FIGHT_TYPE_TRIALS_FIGHT:
      refreshTrials();
      break;
    default:
      break;
  }
}

// Tries the cheapest way first: a trial still left starts at once. Otherwise one has to be bought,
// which takes VIP status, a row for the VIP level and purchases left for today. If any of these is
// missing, the player sees the "noTrainChance" message.
void ExitBattleManager::refreshTrials() {
  const std::optional<Trials> record = services_.trials ? services_.trials() : std::nullopt;
  const auto start = [this] {
    if (services_.startToTrialFight) services_.startToTrialFight();
  };
  if (record && record->leftTrialsCount > 0) return start();
  const auto noChance = [] { QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("noTrainChance")); };
  if (!services_.isVIP || !services_.isVIP()) return noChance();
  const std::int32_t vipLvl = services_.vipLvl ? services_.vipLvl() : 0;
  const auto vip = tables::lookup(&QXTemplateDataManager::vipLoader, vipLvl);
  // Without a record nothing counts as bought yet.
  const std::int32_t bought = record ? record->todayBuyTrialsCount : 0;
  // The VIP row's count is the limit for the day: with 5 allowed and 3 bought, 2 are left and the
  // purchase goes on; with 5 bought it is refused.
  if (!vip || vip->trials_count - bought <= 0) return noChance();
  // The price depends on how many were bought today, before this purchase is counted.
  const double price = QXFormulaUtil::runFormula("trials_count_gold", {{"buy_count", bought}});
  // `start` is handed over as a callback and not called here, so the trial does not begin ahead of
  // the gold step.
  QXGoldCommonUtil::consumeGold(runtime::cutInt32(price),
                                QXGlobalFunction::goldConsumTips(GoldConsumptionType::BUY_TRIAL_COUNT), start);
}

// The request goes out after the return to the main module, and always as an ordinary, not a
// random, fight.
void ExitBattleManager::exitNextTollgate(std::int32_t tollgateId) {
  logExit("next tollgate " + std::to_string(tollgateId));
  toMain();
  fight(tollgateId, false);
}
