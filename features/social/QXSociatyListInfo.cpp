/*
 * Builds one row of the guild list from its wire form, using sociatyText() so that a guild without
 * a name gets the empty text.
 */
#include "features/social/QXSociatyListInfo.h"

#include "features/social/QXSociatyInfo.h"

QXSociatyListInfo QXSociatyListInfo::fromWire(const runtime::amf::Value& row) {
  QXSociatyListInfo info;
  info.id = row["unionsId"].toInt();
  info.top = row["unionsOrder"].toInt();
  info.name = sociatyText(row["unionsName"]);
  info.level = row["unionsLvl"].toInt();
  info.currMemberNum = row["currMemberNum"].toInt();
  info.totalMemberNum = row["totalMemberNum"].toInt();
  info.isApply = row["isApply"].toBool();
  return info;
}
