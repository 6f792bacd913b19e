/*
 * Turns the server's loosely typed member and channel-user entries into one struct, and a channel
 * user back into the entry that the list rows read. The two server shapes name the same facts
 * differently, such as "fight" against "fightCapacity" and "userLevel" against "manorLvl", so each
 * needs its own reader.
 */
#include "features/social/teams/QXUserTeamInfo.h"

namespace {
constexpr std::int32_t kDefaultWarrior = 5000;
}

QXUserTeamInfo QXUserTeamInfo::fromMember(const runtime::amf::Value& entry) {
  QXUserTeamInfo member;
  member.warriorID = entry["warriorID"].toInt();
  if (member.warriorID == 0) member.warriorID = kDefaultWarrior;
  member.id = entry["userId"].toText();
  member.userName = entry["userName"].toText();
  member.fightCapability = entry["fight"].toInt();
  member.currentTeamCount = entry["tc"].toInt();
  member.isLeader = entry["isLeader"].toBool();
  // A missing seat becomes -1, which keeps it apart from seat 0.
  member.pos = entry.has("seat") ? entry["seat"].toInt() : -1;
  member.ready = entry["ready"].toBool();
  member.userLevel = entry["userLevel"].toInt();
  return member;
}

QXUserTeamInfo QXUserTeamInfo::fromChannelUser(const runtime::amf::Value& entry) {
  QXUserTeamInfo user;
  user.id = entry["userId"].toText();
  user.userName = entry["userName"].toText();
  user.fightCapability = entry["fightCapacity"].toInt();
  user.userLevel = entry["manorLvl"].toInt();
  return user;
}

runtime::amf::Value QXUserTeamInfo::toListEntry() const {
  return runtime::amf::Value::object(
      {{"id", id}, {"userName", userName}, {"fightCapability", fightCapability}, {"userLevel", userLevel}});
}
