/*
 * Sends the player's warrior requests, from gifts and training to renaming, and applies the
 * answers. A request changes no warrior or account data; its answer arrives on the bus under a
 * protocol number, and the handler writes the warrior and account records before it announces the
 * result to the screens. The records belong to others, are handed in through setRecords and may be
 * null, so the handlers test them before use. One count-down covers the experience injection
 * window and resets the account's coefficient when it ends. Rename answers are matched to their
 * warriors through a queue of the ids sent.
 */
#include "features/warriors/QXWarriorInfoProxy.h"

#include <climits>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/adventure/screens/QXIndenturePanelComponent.h"
#include "features/account/QXUserInfo.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/items/QXItemInfoManager.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXShareType.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

namespace {

// Stored in the context's slot, so each context has its own current proxy. The pointer does not
// own it.
struct ProxySlot {
  QXWarriorInfoProxy* proxy = nullptr;
};

// As in the manager, only the addresses matter: one per registration, so that no two handlers of
// this proxy share an id.
const char kGift = 0, kRecruit = 0, kFire = 0, kSlot = 0, kTrain = 0, kTrainSlot = 0, kClear = 0, kInject = 0,
           kCeiling = 0, kMax = 0, kPotential = 0, kRename = 0, kLogin = 0;

void send(std::int32_t id, Value body) { BattlePanelRequests::send(id, std::move(body)); }
Value warriorBody(std::int32_t userWarriorId) { return Value::object({{"userWarriorId", userWarriorId}}); }

// Without a current platform the share is silently dropped.
void share(int kind, const std::string& name) {
  if (const auto& platform = QXSession::currentPlatform()) platform->putShare(kind, {std::any(name)});
}

// A missing row and a row without a name both give an empty text, so the notices need no check of
// their own.
std::string templateName(const QXWarriorInfo& w) {
  const auto row = w.getTemplate();
  return row ? row->name.value_or("") : std::string();
}

// The versioned picture of the warrior's current skin, for the notices.
std::string noticePicture(const QXWarriorInfo& w) {
  return QXGlobalFunction::getDirectoryVersion(QXGlobaldef::WARRIORS_ASSETS_ID, w.getAssetsID(),
                                               QXGlobaldef::ASSET_TYPE_GIF);
}

// added is the gain shown as text, such as "+50" after the label; exp is the total after the
// answer. The callers pass the new level, so that total and the level-up amount belong to the same
// level.
void experienceNotice(const QXWarriorInfo& w, std::int32_t added, std::int32_t exp, std::int32_t level) {
  QXFadeMsgTip::princessImpressionUp(noticePicture(w),
                                     QXCoreServices::localMessage("experience") + "+" + std::to_string(added), exp,
                                     QXGlobalFunction::getWarriorLvlUpExp(level));
}

auto& bus() { return QXFunctionManager::instance(); }

}  // namespace

QXWarriorInfoProxy::QXWarriorInfoProxy()
    // Unlocked from the start, so that the login's remaining cool-down can be added at once.
    : cdtimer_(QXCountDownTimer::create(0, INT_MAX, true, [this](const std::any&) { onInjectWindowEnd(); })) {
  cdtimer_->setFormat("mm:ss");
  // The proxy built last in a context is the one current() returns.
  QXContext::current().slot<ProxySlot>().proxy = this;
  // Wraps a member function that takes one Value into a bus handler. The owner address keeps the
  // registrations apart, and the protocol number as text is the event name.
  const auto on = [this](std::int32_t id, const char* owner, auto handler) {
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, owner},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  };
  on(Down::SEND_WARRIOR_GIFT, &kGift, &QXWarriorInfoProxy::onGift);
  // Recruit and fire are registered by hand because their shared handler needs a second argument,
  // the new ready state.
  bus_.registerFunction(std::to_string(Down::WARRIOR_RECRUIT), QXFunctionId{this, &kRecruit},
                        [this](const QXFunctionArgs& args) { onRecruit(args.get<Value>(0), true); });
  bus_.registerFunction(std::to_string(Down::WARRIOR_FIRE), QXFunctionId{this, &kFire},
                        [this](const QXFunctionArgs& args) { onRecruit(args.get<Value>(0), false); });
  on(Down::ADD_RECRUIT_WARRIOR_LIMIT, &kSlot, &QXWarriorInfoProxy::onBuySlot);
  on(Down::WARRIOR_TRAIN, &kTrain, &QXWarriorInfoProxy::onTrain);
  on(Down::ADD_TRAIN_SLOT_COUNT, &kTrainSlot, &QXWarriorInfoProxy::onAddTrainSlot);
  on(Down::WARRIOR_TRAIN_CLEAR, &kClear, &QXWarriorInfoProxy::onTrainClear);
  on(Down::INJECT_EXP, &kInject, &QXWarriorInfoProxy::onInject);
  on(Down::UPDATE_CRYSTAL_EXP_CEILING, &kCeiling, &QXWarriorInfoProxy::onExpCeiling);
  on(Down::MAX_CRYSTAL_EXP, &kMax, &QXWarriorInfoProxy::onMaxExp);
  on(Down::WARRIOR_POTENTIAL, &kPotential, &QXWarriorInfoProxy::onPotential);
  on(Down::UPDATE_WARRIOR_NAME, &kRename, &QXWarriorInfoProxy::onWarriorName);
  // What is left of the login's window; a window already over ends at the next tick.
  bus_.registerFunction(std::string(QXGlobaldef::LOGIN_SUCCEEDED), QXFunctionId{this, &kLogin},
                        [this](const QXFunctionArgs& args) {
                          // The event may come without a reply, hence the type check. The seconds
                          // are added to the zero the timer was created with, so 90 left shows as
                          // 01:30.
                          if (args.holds<Value>(0)) cdtimer_->addSecond(args.get<Value>(0)["crystalInjectCoolTime"].toInt());
                        });
}

// The timer's end callback captures this, so it must not run once the proxy is gone.
QXWarriorInfoProxy::~QXWarriorInfoProxy() { cdtimer_->removeRelation(); }

QXWarriorInfoProxy* QXWarriorInfoProxy::current() {
  auto* slot = QXContext::current().findSlot<ProxySlot>();
  return slot ? slot->proxy : nullptr;
}

// Stores plain pointers without taking ownership: the records must outlive their use by the
// handlers. A null switches off just the part that needs it.
void QXWarriorInfoProxy::setRecords(QXWarriorInfoManager* warriors, QXUserInfo* account, QXItemInfoManager* items) {
  warriors_ = warriors;
  account_ = account;
  items_ = items;
}

// ---- requests

void QXWarriorInfoProxy::sendGiftToWarrior(std::int32_t userWarriorId, bool isGold, std::int32_t count) {
  send(Up::SEND_WARRIOR_GIFT,
       Value::object({{"userWarriorId", userWarriorId}, {"isGold", isGold}, {"toGiftNum", count}}));
}
void QXWarriorInfoProxy::recruitWarrior(std::int32_t userWarriorId) { send(Up::WARRIOR_RECRUIT, warriorBody(userWarriorId)); }
void QXWarriorInfoProxy::fireWarrior(std::int32_t userWarriorId) { send(Up::WARRIOR_FIRE, warriorBody(userWarriorId)); }
void QXWarriorInfoProxy::buyWarriorSolt() { send(Up::ADD_RECRUIT_WARRIOR_LIMIT, Value::object({})); }
void QXWarriorInfoProxy::trainWarrior(std::int32_t userWarriorId, std::int32_t trainType) {
  send(Up::WARRIOR_TRAIN, Value::object({{"userWarriorId", userWarriorId}, {"trainType", trainType}}));
}
void QXWarriorInfoProxy::sendAddTrainSlotInfo() { send(Up::ADD_TRAIN_SLOT_COUNT, Value::object({})); }
void QXWarriorInfoProxy::refreshWarriorPotential(std::int32_t userWarriorId, std::int32_t type) {
  send(Up::WARRIOR_POTENTIAL, Value::object({{"userWarriorId", userWarriorId}, {"type", type}}));
}
void QXWarriorInfoProxy::accelerateTrainWarrior(std::int32_t userWarriorId) {
  send(Up::WARRIOR_TRAIN_CLEAR, warriorBody(userWarriorId));
}
void QXWarriorInfoProxy::injectWarriorExp(std::int32_t userWarriorId) { send(Up::INJECT_EXP, warriorBody(userWarriorId)); }
void QXWarriorInfoProxy::addExpLimit() { send(Up::UPDATE_CRYSTAL_EXP_CEILING, Value::object({})); }
void QXWarriorInfoProxy::makeupExpFull() { send(Up::MAX_CRYSTAL_EXP, Value::object({})); }
// The id is queued before the request goes out, since onWarriorName takes the warrior from this
// queue and not from the answer. This body also spells its keys with underscores, unlike the other
// requests here.
void QXWarriorInfoProxy::sendWarriorRenameInfo(std::int32_t userWarriorId, const std::string& name) {
  renames_.push_back(userWarriorId);
  runtime::trace(runtime::LogLevel::Info, "[ui]rename " + std::to_string(userWarriorId) + " to " + name);
  send(Up::UPDATE_WARRIOR_NAME, Value::object({{"user_warrior_id", userWarriorId}, {"warrior_name", name}}));
}

// ---- answers

void QXWarriorInfoProxy::onInjectWindowEnd() {
  // Zeroed before the event, so that listeners reading the account see the ended state.
  if (account_ != nullptr) account_->crystalCoefficient = 0;
  bus().executeFunction(CRYSTAL_COEFFICIENT_END);
}

// Null has two causes: no manager was set, which is silent, or the warrior is not held, which is
// logged. Callers need to test the result either way. It reads the id from the top level of the
// answer, so it does not fit answers that nest the warrior.
std::shared_ptr<QXWarriorInfo> QXWarriorInfoProxy::warriorOf(const Value& answer) const {
  if (warriors_ == nullptr) return nullptr;
  auto warrior = warriors_->getItemByUserWarriorId(answer["userWarriorId"].toInt());
  if (!warrior)
    runtime::trace(runtime::LogLevel::Warn,
                   "[QXWarriorInfoProxy]answer for a warrior not held: " + answer["userWarriorId"].toText());
  return warrior;
}

void QXWarriorInfoProxy::onGift(const Value& answer) {
  const auto warrior = warriorOf(answer);
  if (!warrior) return;
  // The answer carries totals, not increments, so the values are set and not added.
  warrior->setImpression(answer["impression"].toInt());
  warrior->silverGiftCount = answer["silverCount"].toInt();
  warrior->goldGiftCount = answer["goldCount"].toInt();
  if (items_ != nullptr) items_->updateItemInfoList(answer["updateItems"]);
  if (account_ != nullptr) account_->setGold(answer["gold"].toInt());
  // Sent after the setters, so listeners read the new impression, and before any reward or
  // contract popup is opened below.
  bus().executeFunction(SEND_GIFT_COMPLETE, warrior);
  const auto row = warrior->getTemplate();
  // Compares the impression just stored: with a threshold of 100, a gift that lifts it from 90 to
  // 100 enters here. Without a template row there is no threshold and the branch is skipped.
  if (row && warrior->impression() >= row->impression_threshold) {
    // The award flag governs only the reward panel and the scroll message; the share and the
    // contract popup follow at full impression regardless.
    if (answer["isAwarded"].toBool()) {
      bus().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, answer, true,
                            std::string(QXGlobaldef::SHOW_REWARD_TYPE_PANEL));
      QXScrollMessage::normal(QXCoreServices::localMessage("recruitConditon"));
    }
    share(QXShareType::WARRIOR_IMPRESSION_FULL, row->name.value_or(""));
    QXIndenturePanelComponent::openWarriorFullIndenture(row->warrior_id);
  }
  // Outside the threshold test, because any gift may have changed the items updated above.
  bus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
}

void QXWarriorInfoProxy::onRecruit(const Value& answer, bool ready) {
  const auto warrior = warriorOf(answer);
  if (!warrior) return;
  // The manager's recruit lists filter on this flag, so it has to be set before the events make
  // screens read them again.
  warrior->setIsReady(ready);
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]warrior ") + (ready ? "ready " : "stood down ") +
                                              std::to_string(warrior->userWarriorID()));
  // Each outcome sends two events with the same record, the completion one first. Listeners may
  // hang on either, so both are needed and their order counts.
  bus().executeFunction(ready ? RECRUIT_WARRIOR_COMPLETE : FIRE_WARRIOR_COMPLETE, warrior);
  bus().executeFunction(ready ? RECRUIT_WARRIOR : FIRE_WARRIOR, warrior);
  QXForceValuationSystem::showDeltaForceValue();
}

// Concerns the account alone. The answer's totals overwrite the old ones, and the event goes out
// even when no account is set.
void QXWarriorInfoProxy::onBuySlot(const Value& answer) {
  if (account_ != nullptr) {
    account_->addRecruitNum = answer["addRecruitNum"].toInt();
    account_->setGold(answer["gold"].toInt());
  }
  bus().executeFunction(BUY_WARRIOR_SOLT);
}

// The notices compare old and new state, so the record keeps its old level and experience until
// they are built. The account part runs even if the warrior is not held, which is why warrior is
// tested more than once.
void QXWarriorInfoProxy::onTrain(const Value& answer) {
  const auto warrior = warriorOf(answer);
  const std::int32_t level = answer["lvl"].toInt();
  if (warrior) {
    experienceNotice(*warrior, answer["addExp"].toInt(), answer["exp"].toInt(), level);
    if (answer["addLvl"].toInt() > 0) {
      // The gain is the attack at the new level less the attack now, talents included.
      const std::int32_t before = warrior->appAttack();
      // The new level is set only long enough to read the attack it gives. With 120 at level 4 and
      // 135 at level 5, the notice shows "4->5" and a gain of 15.
      const std::int32_t oldLevel = warrior->lvl();
      warrior->setLvl(level);
      const std::int32_t after = warrior->appAttack();
      // Put back so that level and experience change together below; until then, listeners to the
      // cultivation event still see the old pair.
      warrior->setLvl(oldLevel);
      QXFadeMsgTip::normalAwardMsg(noticePicture(*warrior),
                                   templateName(*warrior) + QXCoreServices::localMessage("upgrade") +
                                       std::to_string(oldLevel) + "->" + std::to_string(level),
                                   QXCoreServices::localMessage("attacking") + " + " + std::to_string(after - before));
      bus().executeFunction(QXGlobaldef::CULTIVATE_WARRIOR, warrior);
      share(QXShareType::WARRIOR_LVL_UP, templateName(*warrior));
    }
    warrior->setExp(answer["exp"].toInt());
    warrior->setLvl(level);
  }
  // The charge is stored whether or not the warrior was found.
  if (account_ != nullptr) {
    account_->setGold(answer["gold"].toInt());
    account_->setSilver(answer["silver"].toInt());
  }
  if (!warrior) return;
  // Adds to what the count-down still holds and does not restart it: 300 seconds left plus 600
  // from the answer make 900.
  if (warrior->countDownTimer) warrior->countDownTimer->addSecond(answer["trainingCountDown"].toInt());
  bus().executeFunction(TRAIN_WARRIOR_COMPLETE, warrior);
  QXForceValuationSystem::showDeltaForceValue();
}

void QXWarriorInfoProxy::onAddTrainSlot(const Value& answer) {
  if (account_ != nullptr) {
    account_->addTrainSlot = answer["addTrainSlot"].toInt();
    account_->setGold(answer["gold"].toInt());
  }
  bus().executeFunction(UPDATE_TRAIN_SLOT_COMPLETE);
}

// The speed-up counters and the gold belong to the account, so they are stored before the warrior
// lookup can end the method.
void QXWarriorInfoProxy::onTrainClear(const Value& answer) {
  if (account_ != nullptr) {
    account_->setGold(answer["gold"].toInt());
    account_->speedTrainingCount = answer["speedTrainingCount"].toInt();
    account_->lastSpeedTrainingTime = answer["lastSpeedTrainingTime"].toInt();
  }
  const auto warrior = warriorOf(answer);
  if (!warrior) return;
  if (warrior->countDownTimer) {
    // The display is detached first, so the clear runs on a timer that no longer has a show
    // object.
    warrior->countDownTimer->setShowObject(nullptr);
    warrior->countDownTimer->clear();
  }
  bus().executeFunction(TRAIN_CLEAR_COMPLETE, warrior);
}

// The crystal's remaining experience and the coefficient are account data and are stored in any
// case; only the notices, the level and the completion event need a held warrior.
void QXWarriorInfoProxy::onInject(const Value& answer) {
  if (account_ != nullptr) account_->crystalExp = answer["crystalExp"].toInt();
  const auto warrior = warriorOf(answer);
  const std::int32_t level = answer["lvl"].toInt();
  if (warrior) {
    experienceNotice(*warrior, answer["deltaExp"].toInt(), answer["exp"].toInt(), level);
    // Has to come before setLvl, as lvl() supplies the left side of "4->5". Unlike onTrain, no
    // attack gain is worked out, so the level need not be changed and put back.
    if (answer["deltaLvl"].toInt() > 0)
      QXFadeMsgTip::normalAwardMsg(noticePicture(*warrior), templateName(*warrior) + QXCoreServices::localMessage("upgrade"),
                                   std::to_string(warrior->lvl()) + "->" + std::to_string(level));
    warrior->setExp(answer["exp"].toInt());
    warrior->setLvl(level);
    // Called after the new level is stored, so the valuation works from the updated record.
    QXForceValuationSystem::showDeltaForceValue();
  }
  const std::int32_t coefficient = answer["coefficient"].toInt();
  if (account_ != nullptr) account_->crystalCoefficient = coefficient;
  // A positive coefficient sets the window to its full length again, whatever was left of it. Zero
  // or less clears the timer. When a window runs out by itself, onInjectWindowEnd zeroes the
  // coefficient stored above.
  if (coefficient > 0) cdtimer_->setInterval(INJECT_COOL_DOWN_SECONDS);
  else cdtimer_->clear();
  // Carries the coefficient along, so listeners can tell whether a window is running without
  // asking the account.
  if (warrior) bus().executeFunction(INJECT_EXP_COMPLETE, warrior, coefficient);
}

// Raises only the limit and leaves the stored crystal experience alone, in contrast to onMaxExp.
// The event carries the ceiling, so it is usable without an account.
void QXWarriorInfoProxy::onExpCeiling(const Value& answer) {
  const std::int32_t ceiling = answer["crystalExpCeiling"].toInt();
  if (account_ != nullptr) {
    account_->setGold(answer["gold"].toInt());
    account_->expLimit = ceiling;
    account_->crystalCeilingUpdateCount = answer["crystalCeilingUpdateCount"].toInt();
  }
  bus().executeFunction(ADD_EXP_LIMIT_COMPLETE, ceiling);
}

void QXWarriorInfoProxy::onMaxExp(const Value& answer) {
  const std::int32_t ceiling = answer["crystalExpCeiling"].toInt();
  if (account_ != nullptr) {
    account_->setGold(answer["gold"].toInt());
    // Filling up means experience and limit both become the ceiling: an answer of 5000 leaves the
    // crystal at 5000 of 5000.
    account_->crystalExp = ceiling;
    account_->expLimit = ceiling;
    account_->crystalMaxExpCount = answer["crystalMaxExpCount"].toInt();
  }
  bus().executeFunction(MAKEUP_EXP_COMPLETE, ceiling);
}

// The refreshed potentials and the charge, which the answer carries and the
// records would otherwise miss until the next login.
void QXWarriorInfoProxy::onPotential(const Value& answer) {
  // The gold field is optional in this answer; without the test, a missing one would overwrite the
  // balance.
  if (account_ != nullptr && !answer["gold"].isUndefined()) account_->setGold(answer["gold"].toInt());
  // The warrior is nested one level down here, which is why warriorOf is not used.
  const Value& object = answer["updateWarrior"];
  if (warriors_ == nullptr || !object.isObject()) return;
  const auto warrior = warriors_->getItemByUserWarriorId(object["userWarriorId"].toInt());
  if (!warrior) return;
  // Writes a potential only if its key is present, so a partial answer leaves the others
  // unchanged. The plain pointer is needed because shared_ptr has no ->* operator.
  const auto take = [&](std::string_view key, void (QXWarriorInfo::*set)(std::int32_t)) {
    if (!object[std::string(key)].isUndefined()) (warrior.get()->*set)(object[std::string(key)].toInt());
  };
  take("attackPotential", &QXWarriorInfo::setAttackGrowthValue);
  take("skillPotential", &QXWarriorInfo::setSkillGrowthValue);
  take("hitPointPotential", &QXWarriorInfo::setHpGrowthValue);
  take("defencePotential", &QXWarriorInfo::setDefenseGrowthValue);
  // Once, after all four, so the change is shown as a whole and not value by value.
  QXForceValuationSystem::showDeltaForceValue();
}

// Takes the warrior from the front of the queue, which relies on the answers coming in the order
// of the requests: after renames of 12 and then 15, the first answer goes to 12.
void QXWarriorInfoProxy::onWarriorName(const Value& answer) {
  if (account_ != nullptr) account_->setGold(answer["gold"].toInt());
  const std::int32_t id = renames_.empty() ? 0 : renames_.front();
  // The id is removed before the lookup, so an answer for a warrior no longer held still uses up
  // its entry and the next answer stays matched.
  if (!renames_.empty()) renames_.pop_front();
  const auto warrior = warriors_ ? warriors_->getItemByUserWarriorId(id) : nullptr;
  if (warrior) {
    // The name comes from the answer, not from the text that was sent.
    warrior->setWarriorName(answer["warriorName"].toText());
    bus().executeFunction(QXGlobaldef::UPDATE_WARRIOR_NAME, warrior);
  }
  // Closes the rename window on any answer, whether or not a warrior was found.
  QXCompomentManager::close(ComponentType::COMPONENT_WARRIOR_RENAME);
}
