#pragma once
// The team channel the player stands in: its id and its users and rooms as
// the server last sent them (answer 25000, push 30500). The lists are kept
// as received and turned into new records on every query, so no caller
// shares a record with another. Made once by the manager registry, just
// before the room manager; reached by the screens through instance().
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/social/teams/QXRoomInfo.h"
#include "features/social/teams/QXUserTeamInfo.h"
#include "runtime/amf/Value.h"

class QXUserInfo;
class QXRoomInfoManager;
class QXServerTeamChannelTemplate;

class QXChannelInfoManager {
 public:
  QXChannelInfoManager();
  ~QXChannelInfoManager();
  QXChannelInfoManager(const QXChannelInfoManager&) = delete;
  QXChannelInfoManager& operator=(const QXChannelInfoManager&) = delete;
  static QXChannelInfoManager* instance();

  void setAccount(QXUserInfo* account) { account_ = account; }

  std::int32_t getChannelId() const { return channelId_; }
  std::vector<QXUserTeamInfo> getUserListInfo() const;
  std::vector<QXRoomInfo> getRoomListInfo() const;
  std::shared_ptr<QXServerTeamChannelTemplate> getCurrentChannel() const;
  std::optional<QXRoomInfo> getRoomInfo(std::int32_t roomId) const;
  // The first room of the server's order without a password, within the
  // player's fight capability and not full; without one, asks the server to
  // create a room of the channel's first team tollgate and gives none.
  std::optional<QXRoomInfo> getRandomJoinRoom(QXRoomInfoManager& rooms) const;

  void onShowRoomList(const runtime::amf::Value& body);
  void onSync(const runtime::amf::Value& body);

 private:
  QXUserInfo* account_ = nullptr;
  std::int32_t channelId_ = 0;
  runtime::amf::Value userList_ = runtime::amf::Value::null();
  runtime::amf::Value roomList_ = runtime::amf::Value::null();
  QXFunctionScope bus_;
};
