/*
 * Converts a team room to and from the object that screens carry in their data. Both directions
 * use the same keys, so a field added to one has to be added to the other or it is lost on the
 * way.
 */
#include "features/social/teams/QXRoomInfo.h"

using runtime::amf::Value;

namespace {
Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value::null(); }
// Null and undefined become none, while an empty string stays a present, empty text; textOrNull()
// keeps the same difference on the way out.
std::optional<std::string> optionalText(const Value& value) {
  if (value.isNull() || value.isUndefined()) return std::nullopt;
  return value.toText();
}
}  // namespace

Value QXRoomInfo::toValue() const {
  return Value::object({{"roomId", roomId},
                        {"tollgateId", tollgateId},
                        {"difficulty", difficulty},
                        {"hasPassword", hasPassword},
                        {"currentNum", currentNum},
                        {"status", status},
                        {"pwd", textOrNull(pwd)},
                        {"sort", sort},
                        {"fightLimit", fightLimit},
                        {"userName", textOrNull(userName)}});
}

QXRoomInfo QXRoomInfo::fromValue(const Value& value) {
  QXRoomInfo room;
  room.roomId = value["roomId"].toInt();
  room.tollgateId = value["tollgateId"].toInt();
  room.difficulty = value["difficulty"].toInt();
  room.hasPassword = value["hasPassword"].toBool();
  room.currentNum = value["currentNum"].toInt();
  // A record without the key gets 1, the value a new QXRoomInfo starts with.
  room.status = value.has("status") ? value["status"].toInt() : 1;
  room.pwd = optionalText(value["pwd"]);
  room.sort = value["sort"].toNumber();
  room.fightLimit = value["fightLimit"].toInt();
  room.userName = optionalText(value["userName"]);
  return room;
}
