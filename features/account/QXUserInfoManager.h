#pragma once
// Owner of the local player's account record. At login it installs the
// message protection on the game connection, fills the record and announces
// the login on the bus ("loginSucceeded"); from then on the helpers of the
// lower layers read the record through IUserInfoSource.
#include "features/account/QXUserInfo.h"
#include "runtime/amf/Value.h"

class QXUserInfoManager {
 public:
  QXUserInfoManager() = default;
  ~QXUserInfoManager();
  QXUserInfoManager(const QXUserInfoManager&) = delete;
  QXUserInfoManager& operator=(const QXUserInfoManager&) = delete;

  // The merged login reply, sixth in the login hand-over.
  void onLoginResult(const runtime::amf::Value& response);

  const QXUserInfo& userInfo() const { return userInfo_; }
  QXUserInfo& userInfo() { return userInfo_; }
  const QXUserInfo& friendInfo() const { return friendInfo_; }

 private:
  QXUserInfo userInfo_;
  QXUserInfo friendInfo_;
};
