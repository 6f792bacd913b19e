#pragma once
// The platform friends and a friend's detail. requestFriendsInfo asks for the
// platform friend list (20036; the platform adapters here always report a
// complete list, so the 20069 road of an incomplete one is not taken); its
// answer becomes the local user's list in the friend cache, highest level
// first and, within a level, highest combat power first, and is announced
// with "friendsInfoFinish". The detail answer (20037) fills the visited-
// friend record: manor, achievements, the truth tree (3-byte groups: a level
// byte and 16 leaf flags, most significant bit first; an incomplete last
// group ignored), loots, owned skins and inn guests.
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXFriendInfoManager;
class QXLootInfoManager;
class QXUserInfoManager;
class QXWarriorInfoManager;

class QXFriendInfoProxy {
 public:
  static constexpr std::string_view FRIEND_DETAIL_INFO_COMPLETE = "friendInfoComplete";

  struct Stores {
    QXFriendInfoManager* cache = nullptr;
    QXUserInfoManager* users = nullptr;
    QXLootInfoManager* loots = nullptr;
    QXWarriorInfoManager* warriors = nullptr;
  };

  QXFriendInfoProxy();
  void setStores(Stores stores) { stores_ = stores; }

  void requestFriendsInfo();
  void friendDetailInfoRequest(const std::string& friendId);

  void onFriendsInfo(const runtime::amf::Value& body);
  void onFriendDetail(const runtime::amf::Value& body);

 private:
  Stores stores_;
  QXFunctionScope bus_;
};
