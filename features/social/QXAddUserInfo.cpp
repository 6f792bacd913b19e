#include "features/social/QXAddUserInfo.h"

#include "core/QXByteBlob.h"
#include "core/QXGlobalFunction.h"

namespace {
std::string textOf(const runtime::amf::Value& value) {
  return value.isUndefined() || value.isNull() ? std::string() : value.toText();
}
}  // namespace

QXAddUserInfo QXAddUserInfo::fromWire(const runtime::amf::Value& row) {
  QXAddUserInfo info;
  info.id = textOf(row["id"]);
  info.name = textOf(row["name"]);
  info.level = row["level"].toInt();
  info.imgID = row["imgID"].toInt();
  info.vipLvl = row["vipLvl"].toInt();
  info.fightCapability = row["fightCapability"].toInt();
  const runtime::amf::Value& achievements = row["achievementData"];
  if (achievements.isByteArray()) {
    QXByteBlob blob(std::vector<std::uint8_t>(achievements.bytes().begin(), achievements.bytes().end()));
    info.achievementList = QXGlobalFunction::readShortOnBytes(&blob);
  }
  return info;
}

runtime::amf::Value QXAddUserInfo::toValue() const {
  using runtime::amf::Value;
  return Value::object({{"id", Value(id)}, {"name", Value(name)}, {"level", Value(level)}, {"imgID", Value(imgID)},
                        {"vipLvl", Value(vipLvl)}, {"fightCapability", Value(fightCapability)}});
}
