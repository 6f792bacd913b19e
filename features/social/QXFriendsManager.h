#pragma once
// The player's in-game friends: asks the server for the friend list, for the
// players that may be added (whose answer opens the add-friends screen), to
// add and to delete friends, and keeps the rows of the latest list answer and
// of the latest candidates. "updateFriendList" is executed after a list
// answer with "friendArr" is stored, after an add answer whose "state" is
// true and after a delete answer whose "state" is true that removed the row
// of its "delUserId". Answers other than 888 never arrive here, so a refused
// request leaves the rows as they were. One instance per context (current()).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/QXAddUserInfo.h"
#include "runtime/amf/Value.h"

class QXFriendsManager {
 public:
  static constexpr std::string_view UPDATE_FRIEND_LIST = "updateFriendList";
  static constexpr std::string_view COMPONENT_ADD_FRIENDS = "componentAddFriends";

  QXFriendsManager();
  ~QXFriendsManager();
  QXFriendsManager(const QXFriendsManager&) = delete;
  QXFriendsManager& operator=(const QXFriendsManager&) = delete;

  static QXFriendsManager* current();

  void sendShowFriendsInfo();
  void sendShowCanUserInfo();
  void sendDeleteFriendInfo(const std::string& userId);
  void sendAddFriendInfo(const std::vector<std::string>& ids);
  // None before the first list answer.
  const std::optional<std::vector<QXAddUserInfo>>& getFriends() const { return friends_; }
  const std::vector<QXAddUserInfo>& getAddUserList() const { return addUserList_; }

  void onFriendList(const runtime::amf::Value& body);
  void onAddFriend(const runtime::amf::Value& body);
  void onDeleteFriend(const runtime::amf::Value& body);
  void onCanAddList(const runtime::amf::Value& body);

 private:
  std::optional<std::vector<QXAddUserInfo>> friends_;
  std::vector<QXAddUserInfo> addUserList_;
  QXFunctionScope bus_;
};
