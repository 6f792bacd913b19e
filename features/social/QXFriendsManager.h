#pragma once
// The player's friends: asks the server for the friend list, for the players
// that may be added and to delete a friend, and keeps the rows of the latest
// list answer. "updateFriendList" is executed after a list answer is stored,
// after an add answer whose "state" is true and after a delete answer whose
// "state" is true that removed the row of its "delUserId". Answers other than
// 888 never arrive here, so a refused request leaves the rows as they were.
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

  void sendShowFriendsInfo();
  void sendShowCanUserInfo();
  void sendDeleteFriendInfo(const std::string& userId);
  // None before the first list answer.
  const std::optional<std::vector<QXAddUserInfo>>& getFriends() const { return friends_; }

  void onFriendList(const runtime::amf::Value& body);
  void onDeleteFriend(const runtime::amf::Value& body);
  void onCanAddList(const runtime::amf::Value& body);

 private:
  std::optional<std::vector<QXAddUserInfo>> friends_;
  QXFunctionScope bus_;
};
