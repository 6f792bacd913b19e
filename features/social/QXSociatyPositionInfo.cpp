/*
 * Converts the position data between its struct and wire form, so a reply can be read, handed to a
 * screen as a value and read again.
 */
#include "features/social/QXSociatyPositionInfo.h"

#include "features/social/QXSociatyInfo.h"

using runtime::amf::Value;

QXSociatyPositionInfo QXSociatyPositionInfo::fromWire(const Value& body) {
  QXSociatyPositionInfo info;
  info.myposition = body["myPosition"].toInt();
  info.sociatyLvl = body["unionsLvl"].toInt();
  info.memberUserId = sociatyText(body["memberUserId"]);
  const Value& pairs = body["positionArray"];
  if (pairs.isArray())
    for (const Value& pair : pairs.elements()) info.positionArray.emplace_back(pair[0].toInt(), pair[1].toInt());
  return info;
}

// Writes the very keys that fromWire() reads; a key renamed in one must be renamed in the other.
Value QXSociatyPositionInfo::toValue() const {
  std::vector<Value> pairs;
  for (const auto& [position, left] : positionArray) pairs.push_back(Value::array({Value(position), Value(left)}));
  return Value::object({{"myPosition", Value(myposition)},
                        {"unionsLvl", Value(sociatyLvl)},
                        {"memberUserId", Value(memberUserId)},
                        {"positionArray", Value::array(std::move(pairs))}});
}
