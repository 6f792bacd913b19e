/*
 * Builds one guild member from a row of the member list, where renown comes from the wire's
 * "buildUpHonor" and missing texts become empty.
 */
#include "features/social/QXSociatyMemberInfo.h"

#include "features/social/QXSociatyInfo.h"

QXSociatyMemberInfo QXSociatyMemberInfo::fromWire(const runtime::amf::Value& row) {
  QXSociatyMemberInfo info;
  info.memberUserId = sociatyText(row["memberUserId"]);
  info.position = row["position"].toInt();
  info.memberName = sociatyText(row["memberName"]);
  info.memberLvl = row["memberLvl"].toInt();
  info.arean = row["arean"].toInt();
  info.renown = row["buildUpHonor"].toInt();
  // The wire's own spelling.
  info.lastLoginTime = sociatyText(row["lastLoginTIme"]);
  info.myposition = row["myposition"].toInt();
  return info;
}
