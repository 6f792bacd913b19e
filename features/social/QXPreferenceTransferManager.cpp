/*
 * Tracks bird trips: the login fills the slots, the requests leave them untouched, and each answer
 * heard on the bus finds its slot by position, changes it and then executes an event carrying that
 * slot. Friends' request ids, gold and silver are not kept here but written to the account given
 * by setStores(). While that account is null, the friend id handlers do nothing and the others
 * skip only their account step. An answer for an unknown position is dropped without an event.
 */
#include "features/social/QXPreferenceTransferManager.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using Down = QXDownwardProtocol;
using Up = QXUpwardProtocol;

namespace {
// Their values are never read; each address, together with the owner, identifies one bus entry.
const char kStarted = 0, kOpened = 0, kAward = 0, kResponse = 0, kIds = 0, kNew = 0, kLogin = 0;
}

QXPreferenceTransferManager::QXPreferenceTransferManager() {
  // Ties a protocol id to a member handler that gets the reply's body. A null handler still
  // registers an entry, which then ignores the answer.
  const auto on = [this](std::int32_t id, const char* key, void (QXPreferenceTransferManager::*handler)(const Value&)) {
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, key}, [this, handler](const QXFunctionArgs& args) {
      if (handler != nullptr) (this->*handler)(args.get<Value>(0));
    });
  };
  on(Up::TRIP_REQUEST, &kStarted, &QXPreferenceTransferManager::onTripStarted);
  on(Up::ADD_TRIP_REQUEST_SLOT, &kOpened, &QXPreferenceTransferManager::onSlotOpened);
  // A trip award's answer changes nothing here.
  on(Up::TRIP_AWARD, &kAward, nullptr);
  on(Up::TRIP_RESPONSE, &kResponse, &QXPreferenceTransferManager::onTripResponse);
  on(Down::FRIENDS_TRIP_REQUEST_IDS, &kIds, &QXPreferenceTransferManager::onFriendsTripRequestIds);
  on(Down::NEW_TRIP_REQUEST, &kNew, &QXPreferenceTransferManager::onNewTripRequest);
  bus_.registerFunction(std::string(QXGlobaldef::LOGIN_SUCCEEDED), QXFunctionId{this, &kLogin}, [this](const QXFunctionArgs& args) {
    // A login event without a wire value as its first argument leaves the slots as they are.
    if (args.holds<Value>(0)) fillFromLogin(args.get<Value>(0)["tripRequests"]);
  });
}

// Both pointers are kept without ownership and either may be null; they must stay valid for as
// long as they are set here.
void QXPreferenceTransferManager::setStores(QXUserInfo* account, QXItemInfoManager* items) {
  account_ = account;
  items_ = items;
}

void QXPreferenceTransferManager::startBirdTrip(std::int32_t preferenceId, std::int32_t pos, std::int32_t tripType) {
  BattlePanelRequests::send(Up::TRIP_REQUEST, Value::object({{"preferenceId", Value(preferenceId)}, {"pos", Value(pos)},
                                                             {"tripType", Value(tripType)}}));
}

void QXPreferenceTransferManager::openTripBird() { BattlePanelRequests::send(Up::ADD_TRIP_REQUEST_SLOT, Value::object({})); }

void QXPreferenceTransferManager::obtainTripAward(std::int32_t pos) {
  BattlePanelRequests::send(Up::TRIP_AWARD, Value::object({{"pos", Value(pos)}}));
}

void QXPreferenceTransferManager::getTripEventAward(const std::vector<std::string>& tripRequestIds) {
  // The ids are wrapped as wire texts, in the caller's order, and answered with one request.
  std::vector<Value> ids;
  for (const std::string& id : tripRequestIds) ids.emplace_back(id);
  BattlePanelRequests::send(Up::TRIP_RESPONSE, Value::object({{"tripRequestIds", Value::array(std::move(ids))}}));
}

void QXPreferenceTransferManager::fillFromLogin(const Value& tripRequests) {
  // Cleared first, so that a second login replaces the slots instead of adding to them; a body
  // without the array leaves none.
  tripInfoList_.clear();
  if (tripRequests.isArray())
    for (const Value& entry : tripRequests.elements()) tripInfoList_.push_back(QXTripPreferenceInfo::fromLogin(entry));
  runtime::trace(runtime::LogLevel::Info, "[ui]trips slots " + std::to_string(tripInfoList_.size()));
}

// Searches from the back, so with slots at positions 0, 1, 1 asking for 1 gives the third entry.
// The pointer is shared with the list: what a handler changes through it shows in tripInfoList()
// too.
std::shared_ptr<QXTripPreferenceInfo> QXPreferenceTransferManager::getInfoByPos(std::int32_t pos) const {
  for (auto slot = tripInfoList_.rbegin(); slot != tripInfoList_.rend(); ++slot)
    if ((*slot)->pos == pos) return *slot;
  return nullptr;
}

// Trips count as open from the required manor level on, that level included. Both queries below
// answer false until then, whatever the slots hold.
bool QXPreferenceTransferManager::open() const {
  return account_ != nullptr && account_->manorLvl >= QXGlobalFunction::preferenceTradeOpenLvl();
}

bool QXPreferenceTransferManager::hasAwardTripInfo() const {
  if (!open()) return false;
  // An award waits where a trip is under way and its timer has run down to zero. A trading slot
  // without a timer does not count.
  for (const auto& slot : tripInfoList_)
    if (slot->isTrading && slot->expiryTimer && slot->expiryTimer->interval() <= 0) return true;
  return false;
}

bool QXPreferenceTransferManager::hasFreeTripInfo() const {
  if (!open()) return false;
  // Free means opened and idle; a slot still locked is not free.
  for (const auto& slot : tripInfoList_)
    if (slot->isOpen && !slot->isTrading) return true;
  return false;
}

void QXPreferenceTransferManager::onTripStarted(const Value& body) {
  const auto slot = getInfoByPos(body["pos"].toInt());
  if (!slot) return;
  slot->isTrading = true;
  // A slot that already has a timer keeps that object and gets the trip's seconds added; only a
  // slot without one starts a new timer.
  if (slot->expiryTimer) slot->expiryTimer->addSecond(body["tripCountDown"].toInt());
  else slot->startTimer(body["tripCountDown"].toInt());
  if (items_ != nullptr && body["preference"].isArray()) items_->updateItemInfoList(body["preference"]);
  // Executed last, so listeners get the slot with its trip flag and timer already set.
  QXFunctionManager::instance().executeFunction(TRIP_REQUEST_COMPLETE, slot);
}

void QXPreferenceTransferManager::onSlotOpened(const Value& body) {
  const auto slot = getInfoByPos(body["pos"].toInt());
  if (!slot) return;
  slot->isOpen = true;
  // Makes the new slot count as free at once in hasFreeTripInfo().
  slot->isTrading = false;
  // The reply gives the gold that remains, so it is set and not subtracted.
  if (account_ != nullptr) account_->setGold(body["gold"].toInt());
  QXFunctionManager::instance().executeFunction(OPEN_TRIP_SLOT_COMPLETE, slot);
}

void QXPreferenceTransferManager::onTripResponse(const Value& body) {
  // Falls back to an empty array, so the loop below and readers of awardSilverList() always have
  // an array to walk.
  awardSilverList_ = body["silverList"].isArray() ? body["silverList"] : Value::array({});
  // The limit itself is still quiet: 200 gives no message, 201 does.
  if (body["birdCount"].toInt() > HELP_LIMIT) QXScrollMessage::normal(QXCoreServices::localMessage("helpFriendCount"));
  std::int32_t added = 0;
  // Summed only for the event. Entries of 30 and 20 with a "silver" of 1050 give listeners 50 and
  // 1050, while the account is set to 1050 and never has the 50 added on top.
  for (const Value& entry : awardSilverList_.elements()) added += entry["addSilver"].toInt();
  const std::int32_t total = body["silver"].toInt();
  // "silver" is the account's new total; the player bar follows it.
  if (account_ != nullptr && body.has("silver")) account_->setSilver(total);
  QXFunctionManager::instance().executeFunction(TRIP_RESPONSE_COMPLETE, added, total);
}

void QXPreferenceTransferManager::onFriendsTripRequestIds(const Value& body) {
  if (account_ == nullptr) return;
  // A reference to the account's own array, so each push below changes the account directly.
  Value& ids = account_->tripEventIds;
  const Value& incoming = body["friendsTripRequestIds"];
  if (incoming.isArray())
    for (const Value& id : incoming.elements()) {
      // Checked before each id, so a list one short of the maximum takes the first incoming id and
      // drops the rest.
      if (ids.size() >= static_cast<std::size_t>(QXGlobaldef::MAX_TRIP_AWARD_COUNT)) break;
      ids.push(id);
    }
  runtime::trace(runtime::LogLevel::Info, "[ui]trips friend requests " + std::to_string(ids.size()));
  QXFunctionManager::instance().executeFunction(FRIEND_TRIP_REQUEST_IDS);
}

void QXPreferenceTransferManager::onNewTripRequest(const Value& body) {
  if (account_ == nullptr) return;
  const runtime::amf::Elements& held = account_->tripEventIds.elements();
  // Worked on as a copy because the new id belongs at the front; the finished copy then replaces
  // the account's array.
  std::vector<Value> ids(held.begin(), held.end());
  // Room is made before the insert, so the maximum is never passed: were it three, a, b, c with a
  // new d would become d, a, b.
  if (ids.size() >= static_cast<std::size_t>(QXGlobaldef::MAX_TRIP_AWARD_COUNT)) ids.pop_back();
  ids.insert(ids.begin(), body["newTripRequestId"]);
  account_->tripEventIds = Value::array(std::move(ids));
  runtime::trace(runtime::LogLevel::Info, "[ui]trips new friend request, " + std::to_string(account_->tripEventIds.size()));
  QXFunctionManager::instance().executeFunction(FRIEND_TRIP_REQUEST_IDS);
}
