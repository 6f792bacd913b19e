/*
 * Stores item stacks per user id and answers queries for the local user. Reading goes through
 * localList and the `visible` filter, so a user without a list and a stack of count 0 are handled
 * in one place. Changes from the server go through applyUpdate, which swaps in a new record and
 * then notifies the bus. Results hold shared pointers to the stored records, so a caller who wants
 * to alter counts should take getSoulListCopy.
 */
#include "features/items/QXItemInfoManager.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ItemConst.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXItemSoulInfoTemplate.h"

using runtime::amf::Value;

namespace {

// Read afresh at each call, so queries follow a change of the session's user.
std::string localUser() { return QXSession::localUserID().value_or(""); }

// The test is for exactly 0; a negative count passes it. Updates cannot store one, since
// applyUpdate drops counts below 1.
template <class Keep>
QXItemInfoManager::Items visible(const QXItemInfoManager::Items* list, Keep keep) {
  QXItemInfoManager::Items out;
  if (list == nullptr) return out;
  for (const auto& item : *list)
    if (item->num != 0 && keep(*item)) out.push_back(item);
  return out;
}

}  // namespace

// The reply handler gets a reference to this manager, which is why copying is deleted. As the last
// member, replies_ is destroyed before the list map it works on.
QXItemInfoManager::QXItemInfoManager() : replies_(std::make_unique<QXItemReplies>(*this)) {}

// Null means that no list exists for the user, which differs from an empty list. The lookup uses
// find because operator[] would create an entry and blur the two.
QXItemInfoManager::Items* QXItemInfoManager::localList() {
  auto it = itemsByUser_.find(localUser());
  return it == itemsByUser_.end() ? nullptr : &it->second;
}

const QXItemInfoManager::Items* QXItemInfoManager::localList() const {
  auto it = itemsByUser_.find(localUser());
  return it == itemsByUser_.end() ? nullptr : &it->second;
}

void QXItemInfoManager::onRecvItemInfo(const Value& response) {
  Items list;
  const Value& items = response["items"];
  if (items.isArray())
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!items[i].isNullish()) list.push_back(QXItemInfo::createItemInfo(items[i]));
  runtime::trace(runtime::LogLevel::Debug, "[QXItemInfoManager.onRecvItemInfo]" + std::to_string(list.size()) + " stacks");
  // A list is stored even if "items" is missing or empty; from then on the optional queries return
  // an empty list instead of none.
  itemsByUser_[localUser()] = std::move(list);
}

const QXItemInfoManager::Items* QXItemInfoManager::getUserItemInfos(const std::string& userId) const {
  auto it = itemsByUser_.find(userId);
  return it == itemsByUser_.end() ? nullptr : &it->second;
}

QXItemInfoManager::Items QXItemInfoManager::getItemInfosByType(std::int32_t type) const {
  return visible(localList(), [type](const QXItemInfo& item) { return item.type == type; });
}

QXItemInfoManager::Items QXItemInfoManager::getItemInfosByTypeList(const std::vector<std::int32_t>& types) const {
  return visible(localList(), [&types](const QXItemInfo& item) {
    return std::find(types.begin(), types.end(), item.type) != types.end();
  });
}

std::optional<QXItemInfoManager::Items> QXItemInfoManager::getItemInfoListByType(std::int32_t type) const {
  if (localList() == nullptr) return std::nullopt;
  return getItemInfosByType(type);
}

std::optional<QXItemInfoManager::Items> QXItemInfoManager::getItemInfoListByTypeList(
    const std::vector<std::int32_t>& types) const {
  if (types.empty() || localList() == nullptr) return std::nullopt;
  return getItemInfosByTypeList(types);
}

// When several stacks match, the first in list order wins.
QXItemInfoManager::Item QXItemInfoManager::getItemInfo(std::int32_t type, std::int32_t id) const {
  const auto found = visible(localList(), [&](const QXItemInfo& item) { return item.type == type && item.id == id; });
  return found.empty() ? nullptr : found.front();
}

QXItemInfoManager::Item QXItemInfoManager::getItemInfoByTemplateId(std::int32_t type, std::int32_t templateId) const {
  const auto found = getItemInfosByTemplateId(type, templateId);
  return found.empty() ? nullptr : found.front();
}

QXItemInfoManager::Items QXItemInfoManager::getItemInfosByTemplateId(std::int32_t type, std::int32_t templateId) const {
  return visible(localList(),
                 [&](const QXItemInfo& item) { return item.type == type && item.templateID == templateId; });
}

QXItemInfoManager::Item QXItemInfoManager::getSameTemplateIDItem(const QXItemInfo& item) const {
  return getItemInfoByTemplateId(item.type, item.templateID);
}

// A soul without a row counts as quality 0. For qualities 5, 5 and 3 with template ids 101, 102
// and 900 the order is 102, 101, 900. Equal stacks compare false both ways, as std::stable_sort
// requires.
bool QXItemInfoManager::sortSoulListFun(const QXItemInfo& a, const QXItemInfo& b) {
  const auto rowA = a.soulRow();
  const auto rowB = b.soulRow();
  const std::int32_t qa = rowA ? rowA->quality : 0;
  const std::int32_t qb = rowB ? rowB->quality : 0;
  if (qa != qb) return qa > qb;
  return a.templateID > b.templateID;
}

std::optional<QXItemInfoManager::Items> QXItemInfoManager::getSoulList() const {
  if (localList() == nullptr) return std::nullopt;
  Items souls = getItemInfosByType(ItemConst::ITEM_TYPE_SOUL);
  std::stable_sort(souls.begin(), souls.end(), [](const Item& a, const Item& b) { return sortSoulListFun(*a, *b); });
  return souls;
}

// A stack of exactly 3 qualifies, one of 2 does not. The order of getSoulList is kept.
QXItemInfoManager::Items QXItemInfoManager::getCanMergeSoulList() const {
  Items out;
  for (const auto& soul : getSoulList().value_or(Items{}))
    if (soul->num >= MAX_SOUL_MERGE_NUM) out.push_back(soul);
  return out;
}

// The clones can be counted down or changed without touching the warehouse.
QXItemInfoManager::Items QXItemInfoManager::getSoulListCopy() const {
  Items out;
  for (const auto& soul : getSoulList().value_or(Items{})) out.push_back(soul->clone());
  return out;
}

// Appends without looking for an equal stack and without notifying the bus; null is ignored.
void QXItemInfoManager::addItemInfo(Item item) {
  if (item) itemsByUser_[localUser()].push_back(std::move(item));
}

void QXItemInfoManager::updateItemInfoList(const Value& list) {
  if (!list.isArray()) return;
  // One entry is stored and announced before the next is applied, so listeners can see a partly
  // updated list.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].isNullish()) applyUpdate(list[i]);
}

// Stacks are matched by type and template, not by record id. In a list A, B, C, an update of B to
// 5 gives A, new B, C; an update of B to 0 gives A, C.
void QXItemInfoManager::applyUpdate(const Value& entry) {
  Item item = QXItemInfo::createItemInfo(entry);
  Items& list = itemsByUser_[localUser()];
  const auto held = std::find_if(list.begin(), list.end(), [&](const Item& stack) {
    return stack->num != 0 && stack->type == item->type && stack->templateID == item->templateID;
  });
  // Kept as an index because the erase invalidates the iterator.
  std::optional<std::ptrdiff_t> place;
  if (held != list.end()) {
    place = held - list.begin();
    list.erase(held);
  }
  // The old stack is already gone here, so a count of 0 or less amounts to a removal, and no
  // notice goes out.
  if (item->num <= 0) return;
  if (place) list.insert(list.begin() + *place, item);
  else list.push_back(item);
  // Executed after the insertion, so a listener that queries the store finds the new record.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::GET_WARRIOR_CARD, item);
  QXFunctionManager::instance().executeFunction(QXGlobaldef::WARRIOR_GIFT, item);
}

void QXItemInfoManager::mergeWarriorCard(std::int32_t preferenceId) const {
  BattlePanelRequests::send(QXUpwardProtocol::WARRIOR_FRAGMENT_INTEGRATION,
                            Value::object({{"warrior_frag_id", preferenceId}}));
}

// Sends the request and leaves the stack's count as it is; the count changes when an update entry
// is applied.
void QXItemInfoManager::sendResolveItemInfo(std::int32_t templateId, std::int32_t count) const {
  BattlePanelRequests::send(QXUpwardProtocol::WARRIOR_CARD_DECOMPOSE,
                            Value::object({{"itemId", templateId}, {"useNum", count}}));
}
