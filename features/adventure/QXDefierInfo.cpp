/*
 * Reads a ranked player from a wire object. The name is taken only at creation, before update
 * fills in the values that may change later.
 */
#include "features/adventure/QXDefierInfo.h"

#include "features/adventure/ArenaWire.h"

QXDefierInfo QXDefierInfo::createChanllengerObj(const runtime::amf::Value& wire) {
  QXDefierInfo info;
  info.name = wireText(wire["name"]);
  info.update(wire);
  return info;
}

void QXDefierInfo::update(const runtime::amf::Value& wire) {
  id = wireText(wire["userId"]);
  rank = wire["rank"].toInt();
  targetId = wire["targetId"].toInt();
  lvl = wire["lvl"].toInt();
  fightCapacity = wire["fightCapacity"].toInt();
  hot = wire["worshipCount"].toInt();
}
