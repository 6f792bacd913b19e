#include "features/social/QXFriendsManager.h"

#include <algorithm>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "features/account/hud/HudMenu.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"

using runtime::amf::Value;

namespace {
const char kList = 0, kDelete = 0, kCanAdd = 0;
}

QXFriendsManager::QXFriendsManager() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::SHOW_USER_FRIEND_LIST), QXFunctionId{this, &kList},
                        [this](const QXFunctionArgs& args) { onFriendList(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::DELETE_USER_FRIEND), QXFunctionId{this, &kDelete},
                        [this](const QXFunctionArgs& args) { onDeleteFriend(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::SHOW_CAN_ADD_USER_LIST), QXFunctionId{this, &kCanAdd},
                        [this](const QXFunctionArgs& args) { onCanAddList(args.get<Value>(0)); });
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
  std::vector<QXAddUserInfo> rows;
  const Value& list = body["friendArr"];
  if (list.isArray())
    for (const Value& row : list.elements()) rows.push_back(QXAddUserInfo::fromWire(row));
  friends_ = std::move(rows);
  QXFunctionManager::instance().executeFunction(UPDATE_FRIEND_LIST);
}

void QXFriendsManager::onDeleteFriend(const Value& body) {
  if (!body["state"].toBool() || !friends_) return;
  const std::string gone = body["delUserId"].isUndefined() ? std::string() : body["delUserId"].toText();
  const auto removed = std::erase_if(*friends_, [&](const QXAddUserInfo& row) { return row.id == gone; });
  if (removed > 0) QXFunctionManager::instance().executeFunction(UPDATE_FRIEND_LIST);
}

void QXFriendsManager::onCanAddList(const Value&) {
  HudMenu::openScreen(COMPONENT_ADD_FRIENDS, "QXAddFriendsComponent");
}
