/*
 * Keeps the player's equipment as shared records and brings them up to date from server messages.
 * The constructor registers the handlers, but setRecords must run before the login fill, or worn
 * pieces do not reach their wearers. Requests only send; the change arrives later through a reply
 * handler, which updates the records first, then shows the change in combat power, then tells the
 * screens through the function bus. Warriors' records share the same piece objects, so an update
 * made in place is seen on both sides.
 */
#include "features/items/QXEquipmentInfoManager.h"

#include <algorithm>
#include <string>

#include "battle/module/BattlePanelRequests.h"
#include "battle/objects/QXRecordFormula.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/account/QXUserInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiTexts.h"

using runtime::amf::Value;

namespace {

// Only the addresses matter: together with `this` each one forms the identity a handler is
// registered under. The equal values are harmless, since separate objects have separate addresses.
const char kUpgrade = 0, kSoul = 0, kDress = 0, kPush = 0;

Value intList(const std::vector<std::int32_t>& values) {
  Value list = Value::array();
  for (std::int32_t v : values) list.push(v);
  return list;
}

// Anything but an array counts as an empty list, and entries that are not objects are skipped, so
// callers need no checks of their own.
template <class Each>
void eachObject(const Value& list, Each each) {
  if (!list.isArray()) return;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].isObject()) each(list[i]);
}

}  // namespace

QXEquipmentInfoManager::QXEquipmentInfoManager() {
  // The lambda captures `this`, so the registrations rely on the manager staying at its address
  // while bus_ holds them.
  const auto on = [this](std::int32_t id, const char* owner, void (QXEquipmentInfoManager::*handler)(const Value&)) {
    bus_.registerFunction(std::to_string(id), QXFunctionId{this, owner},
                          [this, handler](const QXFunctionArgs& args) { (this->*handler)(args.get<Value>(0)); });
  };
  on(QXDownwardProtocol::EQUIPMENT_UPGRADE, &kUpgrade, &QXEquipmentInfoManager::onUpgrade);
  on(QXDownwardProtocol::EQUIPMENT_SOUL, &kSoul, &QXEquipmentInfoManager::onSoul);
  on(QXDownwardProtocol::EQUIPMENT_WARRIOR, &kDress, &QXEquipmentInfoManager::onDress);
  on(QXDownwardProtocol::EQUIPMENT_UPDATE, &kPush, &QXEquipmentInfoManager::onPush);
}

void QXEquipmentInfoManager::setRecords(QXWarriorInfoManager* warriors, QXUserInfo* account,
                                        QXItemInfoManager* items) {
  warriors_ = warriors;
  account_ = account;
  items_ = items;
}

void QXEquipmentInfoManager::onLoginRecvEquimentInfo(const Value& response) {
  eachObject(response["equipments"], [this](const Value& object) { addPiece(object, false); });
  runtime::trace(runtime::LogLevel::Debug,
                 "[QXEquipmentInfoManager.onLoginRecvEquimentInfo]" + std::to_string(equipments_.size()) + " pieces");
  // Comes after the loop, when the worn pieces have already been handed to the wearers that are
  // known.
  QXForceValuationSystem::initForceValue();
}

// Login entries (announce false) are appended without a search. A pushed piece with a known
// userEquipmentId takes the old one's place: with ids 4, 7, 9 held, a push of 7 replaces the
// second entry and the order stays.
void QXEquipmentInfoManager::addPiece(const Value& object, bool announce) {
  Piece piece = QXEquipmentInfo::create(object);
  const auto held = std::find_if(equipments_.begin(), equipments_.end(),
                                 [&](const Piece& p) { return p->userEquipmentId == piece->userEquipmentId; });
  if (announce && held != equipments_.end()) *held = piece;
  else equipments_.push_back(piece);
  // Listeners run after the piece is in the store but before its wearer has received it.
  if (announce) QXFunctionManager::instance().executeFunction(QXGlobaldef::GET_WARRIOR_EQUIP, piece);
  handToWearer(piece);
}

// Does nothing for a piece nobody wears, before setRecords, or when the local user has no such
// warrior.
void QXEquipmentInfoManager::handToWearer(const Piece& piece) const {
  if (!piece->hasEquipped() || warriors_ == nullptr) return;
  if (auto wearer = warriors_->getWarriorInfo(QXSession::localUserID().value_or(""), piece->equipWarriorId))
    wearer->updateEquip(piece);
}

QXEquipmentInfoManager::Pieces QXEquipmentInfoManager::getCanEquipList() const {
  Pieces out;
  for (const auto& piece : equipments_)
    if (!piece->hasEquipped()) out.push_back(piece);
  // The stable sort leaves pieces of equal kind and level in arrival order.
  std::stable_sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) {
    if (a->equipType != b->equipType) return a->equipType < b->equipType;
    return a->lvl < b->lvl;
  });
  return out;
}

// The last three decimal digits of equipmentId are the slot: 12003 % 1000 = 3, so that piece is
// listed for pos 3. A worn level 5 piece still comes before a free level 40 one, because the two
// groups are sorted apart and then joined.
QXEquipmentInfoManager::Pieces QXEquipmentInfoManager::getEquipListByPos(std::int32_t pos) const {
  Pieces worn, free;
  for (const auto& piece : equipments_)
    if (piece->equipmentId % 1000 == pos) (piece->hasEquipped() ? worn : free).push_back(piece);
  const auto byLevel = [](const Piece& a, const Piece& b) { return a->lvl > b->lvl; };
  std::stable_sort(worn.begin(), worn.end(), byLevel);
  std::stable_sort(free.begin(), free.end(), byLevel);
  worn.insert(worn.end(), free.begin(), free.end());
  return worn;
}

QXEquipmentInfoManager::Pieces QXEquipmentInfoManager::getEquipListByWarriorID(std::int32_t userWarriorId) const {
  Pieces out;
  for (const auto& piece : equipments_)
    if (piece->equipWarriorId == userWarriorId) out.push_back(piece);
  return out;
}

QXEquipmentInfoManager::Piece QXEquipmentInfoManager::getEquipInfo(std::int32_t userEquipmentId) const {
  for (const auto& piece : equipments_)
    if (piece->userEquipmentId == userEquipmentId) return piece;
  return nullptr;
}

// Several pieces can share an equipmentId; the one that arrived first is returned. Use
// getEquipInfo to reach one particular piece.
QXEquipmentInfoManager::Piece QXEquipmentInfoManager::getEquipInfoByEquipmentId(std::int32_t equipmentId) const {
  for (const auto& piece : equipments_)
    if (piece->equipmentId == equipmentId) return piece;
  return nullptr;
}

QXEquipmentInfoManager::Piece QXEquipmentInfoManager::removeEquipInfo(std::int32_t userEquipmentId) {
  const auto held = std::find_if(equipments_.begin(), equipments_.end(),
                                 [&](const Piece& p) { return p->userEquipmentId == userEquipmentId; });
  if (held == equipments_.end()) return nullptr;
  // The pointer is copied before the erase, which invalidates the iterator; the caller's copy
  // keeps the record alive.
  Piece piece = *held;
  equipments_.erase(held);
  return piece;
}

// The listed pieces become the warrior's whole outfit. An unknown warrior ends the call before any
// piece is updated.
void QXEquipmentInfoManager::updateWarriorEquipments(std::int32_t userWarriorId, const Value& pieces) {
  auto wearer = warriors_ ? warriors_->getWarriorInfo(QXSession::localUserID().value_or(""), userWarriorId) : nullptr;
  if (!wearer) return;
  // Clearing comes first so that a slot absent from the reply ends up empty instead of keeping its
  // old piece.
  wearer->clearEquips();
  eachObject(pieces, [&](const Value& object) {
    const Piece piece = getEquipInfo(object["userEquipmentId"].toInt());
    if (!piece) return;
    // The update must precede the hasEquipped check, which has to see the new wearer id; a piece
    // just taken off is then not put back.
    piece->update(object);
    if (piece->hasEquipped()) wearer->updateEquip(piece);
  });
}

// Neither the piece nor the account changes here; onUpgrade applies what the server answers.
void QXEquipmentInfoManager::sendUpGradeInfoToService(std::int32_t userEquipmentId, bool isCostGold) const {
  BattlePanelRequests::send(QXUpwardProtocol::EQUIPMENT_UPGRADE,
                            Value::object({{"userEquipmentId", userEquipmentId}, {"isCostGold", isCostGold}}));
}

void QXEquipmentInfoManager::addSoulToEquip(std::int32_t userEquipmentId, const std::vector<std::int32_t>& souls) const {
  BattlePanelRequests::send(QXUpwardProtocol::EQUIPMENT_SOUL,
                            Value::object({{"userEquipmentId", userEquipmentId}, {"equipSouls", intList(souls)}}));
}

void QXEquipmentInfoManager::addEquipToWarrior(std::int32_t userWarriorId, const std::vector<std::int32_t>& equips) const {
  BattlePanelRequests::send(QXUpwardProtocol::EQUIPMENT_WARRIOR,
                            Value::object({{"userWarriorId", userWarriorId}, {"equips", intList(equips)}}));
}

// Changes the stored object in place, so pointers held elsewhere stay valid and see the new
// values. A value that is no object, or an unknown id, is ignored.
void QXEquipmentInfoManager::refresh(const Value& object) const {
  if (const Piece piece = object.isObject() ? getEquipInfo(object["userEquipmentId"].toInt()) : nullptr)
    piece->update(object);
}

// Skipped without a formula module. Callers must update the records first, or the difference would
// be taken from old values.
void QXEquipmentInfoManager::showForceChange() {
  if (QXRecordFormula::available()) QXForceValuationSystem::showDeltaForceValue();
}

void QXEquipmentInfoManager::onUpgrade(const Value& body) {
  if (account_ != nullptr) {
    // The reply carries the new totals, not the amounts spent, so they are set and not subtracted.
    account_->setSilver(body["silver"].toInt());
    account_->setGold(body["gold"].toInt());
    account_->equipmentFragment = body["equipmentFragment"].toInt();
  }
  const Value& object = body["updateEquipment"];
  refresh(object);
  const bool success = body["isSuccess"].toBool();
  showForceChange();
  // A failed attempt still passes through here: the piece is refreshed and announced with success
  // false, and the warning follows at the end.
  const Piece piece = object.isObject() ? getEquipInfo(object["userEquipmentId"].toInt()) : nullptr;
  auto& bus = QXFunctionManager::instance();
  if (piece) bus.executeFunction(QXGlobaldef::UPDATE_EQUIP_UPGRADE_INFO, piece, success);
  // Runs even when the piece is unknown, as the account's amounts may have changed.
  bus.executeFunction(QXGlobaldef::REFRESH_WAREHOUSE_DATA);
  if (!success) QXScrollMessage::warn(QXUiTexts::localMessage("upgradeFail"));
}

// Piece and item stacks are both updated before the screens are told, so a listener reads matching
// data from the two stores.
void QXEquipmentInfoManager::onSoul(const Value& body) {
  refresh(body["updateEquipment"]);
  if (items_ != nullptr) items_->updateItemInfoList(body["updateItems"]);
  showForceChange();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_EQUIP_SOULS);
}

void QXEquipmentInfoManager::onDress(const Value& body) {
  updateWarriorEquipments(body["userWarriorId"].toInt(), body["updateEquipments"]);
  showForceChange();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::UPDATE_EQUIP_LIST_INFO);
}

// Each piece is stored and announced in turn, so a listener called for the first does not yet find
// the later ones.
void QXEquipmentInfoManager::onPush(const Value& body) {
  eachObject(body["updateEquipments"], [this](const Value& object) { addPiece(object, true); });
  runtime::trace(runtime::LogLevel::Info, "[items]equipment pushed, " + std::to_string(equipments_.size()) + " pieces");
}
