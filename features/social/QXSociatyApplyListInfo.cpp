/*
 * Builds one applicant from a row of the reply; several wire keys differ from the fields they
 * fill, such as "sportsCount" for arean.
 */
#include "features/social/QXSociatyApplyListInfo.h"

#include "features/social/QXSociatyInfo.h"

QXSociatyApplyListInfo QXSociatyApplyListInfo::fromWire(const runtime::amf::Value& row) {
  QXSociatyApplyListInfo info;
  info.applyUserId = sociatyText(row["applyUserId"]);
  info.memberName = sociatyText(row["applyUserName"]);
  info.memberLvl = row["userLvl"].toInt();
  info.arean = row["sportsCount"].toInt();
  info.vipLvl = row["userVipLvl"].toInt();
  info.position = row["position"].toInt();
  return info;
}
