#pragma once
// One member of a team room, or one player of a channel's hall.
#include <cstdint>
#include <string>

#include "runtime/amf/Value.h"

struct QXUserTeamInfo {
  std::string id;
  std::string userName;
  std::int32_t fightCapability = 0;
  std::string imageUrl;
  bool status = false;
  bool ready = false;
  std::int32_t pos = -1;
  bool isLeader = false;
  bool sex = false;
  std::int32_t currentTeamCount = 0;
  std::int32_t downTime = 0;
  std::int32_t warriorID = 0;
  std::int32_t userLevel = 0;

  // A member entry of "roomUserArr" (or the creator's keys of the create
  // answer); a warrior 0 becomes 5000, the first warrior's picture.
  static QXUserTeamInfo fromMember(const runtime::amf::Value& entry);
  // A user entry of a channel's "userListArr".
  static QXUserTeamInfo fromChannelUser(const runtime::amf::Value& entry);
  // A channel player as a list entry: id, userName, fightCapability, userLevel.
  runtime::amf::Value toListEntry() const;
};
