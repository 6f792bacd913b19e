/*
 * Keeps the server's last user and room lists of a team channel and answers queries from them. The
 * opening answer stores everything and then shows the channel screen; a later push replaces the
 * two lists and tells listeners. The queries parse the raw lists anew, so a result reflects the
 * moment of the call and does not change afterwards.
 */
#include "features/social/teams/QXChannelInfoManager.h"

#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "features/account/QXUserInfo.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "templates/QXServerTeamChannelTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::amf::Value;
using Registry = QXTemplateDataManager;

namespace {
// Lives in the current context, which is how instance() finds the manager without a global of its
// own.
struct ChannelSlot {
  QXChannelInfoManager* manager = nullptr;
};
const char kChannelList = 0;
const char kSync = 0;

// Reads the short keys of the channel lists, which differ from those of QXRoomInfo::fromValue.
// "ps" is only a flag here, so pwd stays unset.
QXRoomInfo roomOf(const Value& entry) {
  QXRoomInfo room;
  room.userName = entry["roomCreaterName"].toText();
  room.roomId = entry["rid"].toInt();
  room.tollgateId = entry["tid"].toInt();
  room.difficulty = entry["diff"].toInt();
  room.status = entry["status"].toInt();
  room.hasPassword = entry["ps"].toBool();
  room.currentNum = entry["num"].toInt();
  room.fightLimit = entry["fl"].toInt();
  return room;
}
}  // namespace

QXChannelInfoManager::QXChannelInfoManager() {
  QXContext::current().slot<ChannelSlot>().manager = this;
  bus_.registerFunction(std::to_string(QXDownwardProtocol::JOIN_TEAM_SHOW_ROOM_LIST), QXFunctionId{this, &kChannelList},
                        [this](const QXFunctionArgs& args) { onShowRoomList(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXDownwardProtocol::SYNC_TEAM_FIGHT_USER_AND_ROOM), QXFunctionId{this, &kSync},
                        [this](const QXFunctionArgs& args) { onSync(args.get<Value>(0)); });
}

QXChannelInfoManager::~QXChannelInfoManager() {
  auto& slot = QXContext::current().slot<ChannelSlot>();
  // Clears the slot only while it still names this object, so the entry of a manager made later
  // survives.
  if (slot.manager == this) slot.manager = nullptr;
}

QXChannelInfoManager* QXChannelInfoManager::instance() { return QXContext::current().slot<ChannelSlot>().manager; }

std::vector<QXUserTeamInfo> QXChannelInfoManager::getUserListInfo() const {
  std::vector<QXUserTeamInfo> users;
  if (userList_.isArray())
    for (const Value& entry : userList_.elements())
      if (!entry.isNullish()) users.push_back(QXUserTeamInfo::fromChannelUser(entry));
  return users;
}

std::vector<QXRoomInfo> QXChannelInfoManager::getRoomListInfo() const {
  std::vector<QXRoomInfo> rooms;
  if (roomList_.isArray())
    for (const Value& entry : roomList_.elements())
      if (!entry.isNullish()) rooms.push_back(roomOf(entry));
  return rooms;
}

// May give null, as for a channel id without a row; getRandomJoinRoom() tests for it.
std::shared_ptr<QXServerTeamChannelTemplate> QXChannelInfoManager::getCurrentChannel() const {
  return tables::lookup(&Registry::serverTeamChannelLoader, channelId_);
}

// Gives a copy, since the list searched is a temporary that ends with the loop.
std::optional<QXRoomInfo> QXChannelInfoManager::getRoomInfo(std::int32_t roomId) const {
  for (const QXRoomInfo& room : getRoomListInfo())
    if (room.roomId == roomId) return room;
  return std::nullopt;
}

std::optional<QXRoomInfo> QXChannelInfoManager::getRandomJoinRoom(QXRoomInfoManager& rooms) const {
  // Without an account the capability counts as 0, so just the rooms with a limit of 0 or less
  // pass.
  const std::int32_t fight = account_ ? account_->fightCapability() : 0;
  for (const QXRoomInfo& room : getRoomListInfo()) {
    if (room.hasPassword || room.fightLimit > fight) continue;
    const auto tollgate = tables::lookup(&Registry::tollgateLoader, room.tollgateId);
    // With need_user_num 4, a room of 3 is taken and a room of 4 is passed over. A room whose
    // tollgate has no row is skipped too.
    if (tollgate && room.currentNum < tollgate->need_user_num) return room;
  }
  const auto channel = getCurrentChannel();
  if (!channel) return std::nullopt;
  for (const auto& tollgate : tables::allRows(&Registry::tollgateLoader)) {
    if (tollgate->level < channel->map_min_level || tollgate->level > channel->map_max_level) continue;
    if (tollgate->type != QXGlobaldef::MAP_TYPE_TEAM || !tollgate->isActive()) continue;
    QXRoomInfo room;
    room.tollgateId = tollgate->tollgate_id;
    room.difficulty = QXGlobaldef::TEAM_TOLLGATE_DIFFICULTY_NEW_HAND;
    room.pwd = "";
    room.fightLimit = 0;
    // The new room is not known yet, so the caller gets none; it arrives with the create answer,
    // which QXRoomInfoManager::onCreateRoom handles. The break keeps this to one request.
    rooms.sendCreateRoomInfoToServer(room);
    break;
  }
  return std::nullopt;
}

void QXChannelInfoManager::onShowRoomList(const Value& body) {
  // All the state is stored before the screen opens, so that queries made while it sets up see
  // this channel.
  if (account_) account_->currentTeamTaskInfo = body["currentTeamTaskInfo"];
  channelId_ = body["teamGroup"].toInt();
  userList_ = body["userListArr"];
  roomList_ = body["roomArr"];
  QXPlayerWaitWin::close();
  QXCoreServices::ui().closeComponentList({std::string(QXRoomInfoManager::COMPONENT_CHANNEL_LIST)});
  QXCoreServices::ui().openComponent(QXRoomInfoManager::COMPONENT_CHANNEL, "QXChannelComponent", Value::null(), true,
                                     "parent");
}

// The channel id stays as it was. The lists are replaced before the event, so listeners that query
// in response get the new ones.
void QXChannelInfoManager::onSync(const Value& body) {
  userList_ = body["userListArr"];
  roomList_ = body["roomArr"];
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_TEAM_USER_ROOM_DATA);
}
