/*
 * Reads the guild record out of a reply body and provides the text helper that the other guild
 * records use too.
 */
#include "features/social/QXSociatyInfo.h"

std::string sociatyText(const runtime::amf::Value& value) {
  return value.isUndefined() || value.isNull() ? std::string() : value.toText();
}

// Starts from a fresh record, so a key missing from the body does not keep its former value;
// bodies with only a few guild fields must be merged elsewhere.
QXSociatyInfo QXSociatyInfo::fromWire(const runtime::amf::Value& body) {
  QXSociatyInfo info;
  info.id = body["unionsId"].toInt();
  info.name = sociatyText(body["unionsName"]);
  info.level = body["unionsLvl"].toInt();
  info.exp = body["unionsExp"].toInt();
  info.totalMemberNum = body["totalMemberNum"].toInt();
  info.currMemberNum = body["currMemberNum"].toInt();
  info.top = body["unionsOrder"].toInt();
  info.notice = sociatyText(body["announcement"]);
  info.position = body["position"].toInt();
  info.chairman = sociatyText(body["chairman"]);
  info.awardState = body["awardState"].toInt();
  info.sociatyState = body["unionsState"].toInt();
  return info;
}
