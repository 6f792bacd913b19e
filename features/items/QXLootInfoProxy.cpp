/*
 * Sends the player's loot requests and applies the server's answers to the loot store and the
 * account. Requests change nothing locally; the answer handlers, bound in the constructor, do.
 * Most handlers copy the held loot, change the copy, put it back with addLoot, and then show tips
 * and execute keys with the stored record. onDecorate instead replaces the whole own list.
 * setRecords has to supply the store first, because without it the answers are ignored.
 */
#include "features/items/QXLootInfoProxy.h"

#include <any>

#include "battle/module/BattlePanelRequests.h"
#include "battle/objects/QXRecordFormula.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/items/QXLootInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "network/ProtocolErrorCode.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXShareType.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXLootTemplate.h"
#include "ui/QXFadeMsgTip.h"

using runtime::amf::Value;

namespace {

// The context's slot for the proxy in use; it stays null until a proxy is built.
struct ProxySlot {
  QXLootInfoProxy* proxy = nullptr;
};

// Separate objects whose addresses tell the registrations apart; the value is not used.
const char kMerge = 0, kMergeFailure = 0, kLootUpgrade = 0, kDecorate = 0, kDegrade = 0;

// The order must match Strengths::of (attack, speed, skill, princess, energy), because changeText
// uses one index for both.
constexpr std::string_view kChangeKeys[5] = {"againstGrowth", "attackRateincrease", "skillIncrease", "princessGrowth",
                                             "summonenergySaving"};

auto& lootBus() { return QXFunctionManager::instance(); }

std::string nameOf(const QXLootInfo& loot) {
  const auto row = loot.getTemplate();
  return row && row->name ? *row->name : std::string();
}

// Without a row, asset id 0 is used. This is the row's plain assets_id, not the picture
// currentAssetId() picks by stars.
std::string pictureOf(const QXLootInfo& loot) {
  const auto row = loot.getTemplate();
  return QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DECORATION_ASSETS_ID, row ? row->assets_id : 0,
                                               QXGlobaldef::ASSET_TYPE_GIF);
}

// Without the formula module (tests of the answers alone) there is no power to value.
void showForceChange() {
  if (QXRecordFormula::available()) QXForceValuationSystem::showDeltaForceValue();
}

void share(int kind, const QXLootInfo& loot) {
  if (const auto& platform = QXSession::currentPlatform()) platform->putShare(kind, {std::any(nameOf(loot))});
}

}  // namespace

QXLootInfoProxy::Strengths QXLootInfoProxy::Strengths::of(const QXLootInfo& loot) {
  return Strengths{{loot.attackStrength(), loot.speedStrength(), loot.skillStrength(), loot.princessSkillRate(),
                    loot.energyGain()}};
}

// Reports only the first strength that differs, in the order of kChangeKeys. From {10, 5, 0, 0, 0}
// to {12, 7, 0, 0, 0} the text is the "againstGrowth" label followed by "+2", and the speed gain
// is not mentioned. Equal strengths give an empty text.
std::string QXLootInfoProxy::changeText(const Strengths& before, const Strengths& after) {
  for (int i = 0; i < 5; ++i) {
    if (before.values[i] == after.values[i]) continue;
    // Widened to 64 bits because the difference of two 32-bit values can overflow. A negative
    // number brings its own minus sign, so only the plus is added by hand.
    const std::int64_t delta = std::int64_t{after.values[i]} - before.values[i];
    return QXCoreServices::localMessage(kChangeKeys[i]) + (delta >= 0 ? "+" : "") + std::to_string(delta);
  }
  return {};
}

QXLootInfoProxy::QXLootInfoProxy() {
  // The newest proxy takes over the context's slot, and current() returns it from then on.
  QXContext::current().slot<ProxySlot>().proxy = this;
  const auto on = [this](std::string key, const char* owner, void (QXLootInfoProxy::*handler)(const Value&)) {
    bus_.registerFunction(std::move(key), QXFunctionId{this, owner}, [this, handler](const QXFunctionArgs& args) {
      if (args.holds<Value>(0)) (this->*handler)(args.get<Value>(0));
    });
  };
  on(std::to_string(QXDownwardProtocol::MERGE_LOOT), &kMerge, &QXLootInfoProxy::onMerge);
  // A failed refinement arrives under an error key instead of a protocol number, so it has its own
  // handler.
  on(std::string(ProtocolErrorCode::ON_MERGE_LOOT_FAILURE), &kMergeFailure, &QXLootInfoProxy::onMergeFailure);
  on(std::to_string(QXDownwardProtocol::UPGRADE_LOOT), &kLootUpgrade, &QXLootInfoProxy::onUpgrade);
  on(std::to_string(QXDownwardProtocol::DECORATE_LOOT), &kDecorate, &QXLootInfoProxy::onDecorate);
  on(std::to_string(QXDownwardProtocol::DEGRADE_LOOT), &kDegrade, &QXLootInfoProxy::onDegrade);
}

// Returns null when the context holds no proxy slot, so callers must check the result.
QXLootInfoProxy* QXLootInfoProxy::current() {
  auto* slot = QXContext::current().findSlot<ProxySlot>();
  return slot ? slot->proxy : nullptr;
}

void QXLootInfoProxy::setRecords(QXLootInfoManager* loots, QXUserInfo* account) {
  loots_ = loots;
  account_ = account;
}

// ---- requests

void QXLootInfoProxy::mergeLoots(std::int32_t lootId, bool isGold) const {
  // The outcome comes back either to onMerge or to onMergeFailure.
  BattlePanelRequests::send(QXUpwardProtocol::MERGE_LOOT, Value::object({{"lootId", lootId}, {"isGold", isGold}}));
}

void QXLootInfoProxy::upgradeLoot(std::int32_t lootId) const {
  BattlePanelRequests::send(QXUpwardProtocol::UPGRADE_LOOT, Value::object({{"lootId", lootId}}));
}

void QXLootInfoProxy::decorateLoot(const IUiPlayerItems::AltarSlots& slots) const {
  // The rack keeps the order of the slots and marks an empty one with -1: loot 7, nothing, loot 9
  // becomes [7, -1, 9]. Skipping empty slots would shift the later loots.
  Value rack = Value::array();
  for (const auto& slot : slots) rack.push(slot ? slot->lootId : -1);
  BattlePanelRequests::send(QXUpwardProtocol::DECORATE_LOOT, Value::object({{"newLootRack", std::move(rack)}}));
}

// The answer to this request is handled by onDegrade.
void QXLootInfoProxy::cleanupLoot(std::int32_t lootId, bool isGold) const {
  BattlePanelRequests::send(QXUpwardProtocol::DEGRADE_LOOT, Value::object({{"lootId", lootId}, {"isGold", isGold}}));
}

// ---- answers

void QXLootInfoProxy::setCurrencies(const Value& body, bool gold, bool silver) const {
  // The flags choose which totals to take from the body. onUpgrade passes false for gold, so the
  // gold balance stays as it is.
  if (account_ == nullptr) return;
  if (gold) account_->setGold(body["gold"].toInt());
  if (silver) account_->setSilver(body["silver"].toInt());
}

// Applies a successful refinement. An unknown loot, or no store, ends the handler before the
// currencies are touched; the other handlers that look up a loot do the same.
void QXLootInfoProxy::onMerge(const Value& body) {
  const auto held = loots_ ? loots_->getLootById(body["lootId"].toInt()) : std::nullopt;
  if (!held) return;
  QXLootInfo loot = *held;
  const Strengths before = Strengths::of(loot);
  loot.star = body["star"].toInt();
  // Of the fields this answer changes, only star enters the strength formulas, so the text can be
  // built before the two counters are set.
  const std::string change = changeText(before, Strengths::of(loot));
  setCurrencies(body, true, true);
  loot.countToMerge = body["countToMerge"].toInt();
  loot.failureCount = body["failureCount"].toInt();
  // A copy rather than a reference into the store, so the record stays valid even if a receiver of
  // the keys below changes the list.
  const QXLootInfo stored = loots_->addLoot(loot);
  runtime::trace(runtime::LogLevel::Info, "[items]loot " + std::to_string(stored.lootId) + " refined to star " +
                                              std::to_string(stored.star) + " change \"" + change + "\"");
  lootBus().executeFunction(LOOT_MERGE_COMPLETE, stored, stored.pos);
  QXFadeMsgTip::normalAwardMsg(pictureOf(stored), QXCoreServices::localMessage("starPlus"), change);
  // Called once the new record is stored, since the warriors' stats include the loots' strengths.
  showForceChange();
  share(QXShareType::MERGE_LOOT, stored);
  lootBus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
}

// The stars stay unchanged after a failure, so there is no change text, force value or share here,
// only the new counters and currencies.
void QXLootInfoProxy::onMergeFailure(const Value& body) {
  const auto held = loots_ ? loots_->getLootById(body["lootId"].toInt()) : std::nullopt;
  if (!held) return;
  QXLootInfo loot = *held;
  loot.countToMerge = body["countToMerge"].toInt();
  loot.failureCount = body["failureCount"].toInt();
  setCurrencies(body, true, true);
  const QXLootInfo stored = loots_->addLoot(loot);
  // isGold selects both lines of the message: the senior refinement pair or the ordinary one.
  const bool gold = body["isGold"].toBool();
  runtime::trace(runtime::LogLevel::Info, "[items]loot " + std::to_string(stored.lootId) + " refine failed, " +
                                              std::to_string(stored.countToMerge) + " spare, failures " +
                                              std::to_string(stored.failureCount));
  QXFadeMsgTip::doubleLineMsg(QXCoreServices::localMessage(gold ? "seniorreFiningfailure" : "refiningFailure"),
                              QXCoreServices::localMessage(gold ? "refiningTimesLess" : "refiningTimes"), false);
  // This key follows failures as well as successes, so a receiver cannot take it as proof of a new
  // star.
  lootBus().executeFunction(LOOT_MERGE_COMPLETE, stored, stored.pos);
}

void QXLootInfoProxy::onUpgrade(const Value& body) {
  const auto held = loots_ ? loots_->getLootById(body["lootId"].toInt()) : std::nullopt;
  if (!held) return;
  QXLootInfo loot = *held;
  const Strengths before = Strengths::of(loot);
  loot.lvl = body["lvl"].toInt();
  setCurrencies(body, false, true);
  const QXLootInfo stored = loots_->addLoot(loot);
  // Compares against strengths taken before lvl was overwritten; measured afterwards, both sides
  // would be equal and the text empty.
  const std::string change = changeText(before, Strengths::of(stored));
  runtime::trace(runtime::LogLevel::Info, "[items]loot " + std::to_string(stored.lootId) + " upgraded to level " +
                                              std::to_string(stored.lvl) + " change \"" + change + "\"");
  lootBus().executeFunction(LOOT_UPGRADE_COMPLETE, stored, QXCoreServices::localMessage("levelPlus"), change);
  showForceChange();
  share(QXShareType::ENFORCE_LOOT, stored);
  lootBus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
}

// The answer's list becomes the entire own list, so loots off the altar remain in the store only
// if the server lists them too.
void QXLootInfoProxy::onDecorate(const Value& body) {
  if (loots_ == nullptr) return;
  QXLootInfoManager::Loots fresh;
  const Value& list = body["lootsList"];
  for (std::size_t i = 0; list.isArray() && i < list.size(); ++i)
    if (list[i].isObject()) fresh.push_back(QXLootInfoManager::parseLootInfo(list[i]));
  loots_->setUserLoots(std::move(fresh));
  runtime::trace(runtime::LogLevel::Info,
                 "[items]loots enshrined, " + std::to_string(loots_->getDecoratedLoots().size()) + " on the altar");
  // Receivers of this key can read the new altar, because the list has already been replaced.
  lootBus().executeFunction(LOOT_DECORATE_COMPLETE);
  QXFadeMsgTip::normMsg(QXCoreServices::localMessage("adornmentSuccess"));
  showForceChange();
}

// Only the level is taken from the answer for the loot; stars and counters keep their held values.
void QXLootInfoProxy::onDegrade(const Value& body) {
  const auto held = loots_ ? loots_->getLootById(body["lootId"].toInt()) : std::nullopt;
  if (!held) return;
  QXLootInfo loot = *held;
  loot.lvl = body["lvl"].toInt();
  setCurrencies(body, true, true);
  const QXLootInfo stored = loots_->addLoot(loot);
  runtime::trace(runtime::LogLevel::Info, "[items]loot " + std::to_string(stored.lootId) + " cleaned up to level " +
                                              std::to_string(stored.lvl) + ", silver +" + body["addSilver"].toText());
  // The tip shows the silver returned, addSilver, while the account has already been set to the
  // new total.
  QXFadeMsgTip::normalAwardMsg(
      QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, std::string_view("silver"),
                                            QXGlobaldef::ASSET_TYPE_GIF),
      QXCoreServices::localMessage("gainSilverCoin"),
      QXCoreServices::localMessage("silverCoin") + "+" + body["addSilver"].toText());
  showForceChange();
  lootBus().executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
  // Executed after the warehouse refresh, and with the stored record, so a receiver gets the
  // lowered level without another lookup.
  lootBus().executeFunction(LOOT_DEGRADE_COMPLETE, stored);
}
