/*
 * Keeps the player's friend rows and add-friend candidates in step with the server. The send
 * methods only put a request on the wire and change nothing here; rows change when the answer
 * arrives on the function bus and reaches its handler. Each handler stores its result first and
 * only then executes UPDATE_FRIEND_LIST or opens a screen, so whoever reacts reads finished rows.
 * The constructor publishes the instance in the context's slot, where current() finds it, and the
 * destructor withdraws it.
 */
#include "features/social/QXFriendsManager.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "features/account/hud/HudMenu.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;

namespace {
// Points at the context's manager without owning it; null before one is made and after it is gone.
struct ManagerSlot {
  QXFriendsManager* manager = nullptr;
};
// Only the addresses count: paired with the owner they tell this manager's bus entries apart.
const char kList = 0, kAdd = 0, kDelete = 0, kCanAdd = 0;

// Anything that is not an array, a missing field included, gives no rows.
std::vector<QXAddUserInfo> rowsOf(const Value& list) {
  std::vector<QXAddUserInfo> rows;
  if (list.isArray())
    for (const Value& row : list.elements()) rows.push_back(QXAddUserInfo::fromWire(row));
  return rows;
}
}  // namespace

QXFriendsManager::QXFriendsManager() {
  QXContext::current().slot<ManagerSlot>().manager = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::ADD_USER_FRIEND), QXFunctionId{this, &kAdd},
                        [this](const QXFunctionArgs& args) { onAddFriend(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::SHOW_USER_FRIEND_LIST), QXFunctionId{this, &kList},
                        [this](const QXFunctionArgs& args) { onFriendList(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::DELETE_USER_FRIEND), QXFunctionId{this, &kDelete},
                        [this](const QXFunctionArgs& args) { onDeleteFriend(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::SHOW_CAN_ADD_USER_LIST), QXFunctionId{this, &kCanAdd},
                        [this](const QXFunctionArgs& args) { onCanAddList(args.get<Value>(0)); });
}

QXFriendsManager::~QXFriendsManager() {
  // A manager made later in the same context has already taken the slot, so only its own entry may
  // be cleared.
  if (ManagerSlot* slot = QXContext::current().findSlot<ManagerSlot>(); slot != nullptr && slot->manager == this)
    slot->manager = nullptr;
}

QXFriendsManager* QXFriendsManager::current() {
  ManagerSlot* slot = QXContext::current().findSlot<ManagerSlot>();
  return slot ? slot->manager : nullptr;
}

// All ids travel in one request as an array of texts.
void QXFriendsManager::sendAddFriendInfo(const std::vector<std::string>& ids) {
  std::vector<Value> list;
  for (const std::string& id : ids) list.emplace_back(id);
  BattlePanelRequests::send(QXUpwardProtocol::ADD_USER_FRIEND, Value::object({{"addUserId", Value::array(std::move(list))}}));
}

void QXFriendsManager::sendShowFriendsInfo() {
  BattlePanelRequests::send(QXUpwardProtocol::SHOW_USER_FRIEND_LIST, Value::object({}));
}

void QXFriendsManager::sendShowCanUserInfo() {
  BattlePanelRequests::send(QXUpwardProtocol::SHOW_CAN_ADD_USER_LIST, Value::object({}));
}

void QXFriendsManager::sendDeleteFriendInfo(const std::string& userId) {
  BattlePanelRequests::send(QXUpwardProtocol::DELETE_USER_FRIEND, Value::object({{"delUserId", Value(userId)}}));
}

void QXFriendsManager::onFriendList(const Value& body) {
  // The optional is filled from here on, so getFriends() tells "no friends" (an empty vector) from
  // "not yet answered" (none).
  friends_ = rowsOf(body["friendArr"]);
  if (body.has("friendArr")) QXFunctionManager::instance().executeFunction(UPDATE_FRIEND_LIST);
}

void QXFriendsManager::onAddFriend(const Value& body) {
  if (!body["state"].toBool()) return;
  // An add answer may come before the first list answer; the new rows then start the list.
  if (!friends_) friends_.emplace();
  for (QXAddUserInfo& row : rowsOf(body["addFriendProp"])) {
    // Compared with the list as it grows: friends 5 and 7 with answer rows 7, 9, 9 end as 5, 7, 9.
    const bool known = std::any_of(friends_->begin(), friends_->end(), [&](const QXAddUserInfo& f) { return f.id == row.id; });
    if (!known) friends_->push_back(std::move(row));
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]friends added, " + std::to_string(friends_->size()) + " friends");
  QXScrollMessage::normal(QXCoreServices::localMessage("addFriend"));
  QXFunctionManager::instance().executeFunction(UPDATE_FRIEND_LIST);
}

void QXFriendsManager::onDeleteFriend(const Value& body) {
  if (!body["state"].toBool() || !friends_) return;
  const std::string gone = body["delUserId"].isUndefined() ? std::string() : body["delUserId"].toText();
  // The first friend of that id only.
  const auto found = std::find_if(friends_->begin(), friends_->end(), [&](const QXAddUserInfo& row) { return row.id == gone; });
  // An id that is not in the list changes nothing, so listeners are not told.
  if (found == friends_->end()) return;
  friends_->erase(found);
  QXFunctionManager::instance().executeFunction(UPDATE_FRIEND_LIST);
}

void QXFriendsManager::onCanAddList(const Value& body) {
  // Stored before the screen opens, so that the screen can read the candidates from
  // getAddUserList().
  addUserList_ = rowsOf(body["canAddFriendList"]);
  HudMenu::openScreen(COMPONENT_ADD_FRIENDS, "QXAddFriendsComponent");
}
