/*
 * Converts a friend record between its positional wire array, the struct and a value with named
 * fields. Wire data enters through fromWire, and screens pass the record on through toValue and
 * fromValue. That second trip loses the achievements, so a record read back has an empty list.
 */
#include "features/social/QXAddUserInfo.h"

#include "core/QXByteBlob.h"
#include "core/QXGlobalFunction.h"

using runtime::amf::Value;

namespace {
// Undefined and null become an empty string here instead of going through toText.
std::string textOf(const Value& value) { return value.isUndefined() || value.isNull() ? std::string() : value.toText(); }
}  // namespace

QXAddUserInfo QXAddUserInfo::fromWire(const Value& row) {
  QXAddUserInfo info;
  // Anything but an array gives a record with default fields, which has an empty id.
  if (!row.isArray()) return info;
  info.id = textOf(row.at(0));
  info.name = textOf(row.at(1));
  info.level = row.at(2).toInt();
  info.imgID = row.at(3).toInt();
  info.vipLvl = row.at(4).toInt();
  info.fightCapability = row.at(5).toInt();
  const Value& achievements = row.at(6);
  // Without a byte array in this cell the achievement list stays empty.
  if (achievements.isByteArray()) {
    QXByteBlob blob(std::vector<std::uint8_t>(achievements.bytes().begin(), achievements.bytes().end()));
    info.achievementList = QXGlobalFunction::readShortOnBytes(&blob);
  }
  return info;
}

Value QXAddUserInfo::toValue() const {
  return Value::object({{"id", Value(id)}, {"name", Value(name)}, {"level", Value(level)}, {"imgID", Value(imgID)},
                        {"vipLvl", Value(vipLvl)}, {"fightCapability", Value(fightCapability)}});
}

// The keys must match those written by toValue.
QXAddUserInfo QXAddUserInfo::fromValue(const Value& data) {
  QXAddUserInfo info;
  info.id = textOf(data["id"]);
  info.name = textOf(data["name"]);
  info.level = data["level"].toInt();
  info.imgID = data["imgID"].toInt();
  info.vipLvl = data["vipLvl"].toInt();
  info.fightCapability = data["fightCapability"].toInt();
  return info;
}
