/*
 * Turns one report row, read strictly by position, into a record, and builds the two HTML strings
 * of a hit. Both builders switch on the code, open a coloured tag pair and close it with one
 * shared constant; a code without a case gives an empty string.
 */
#include "features/adventure/QXBattleReportInfo.h"

#include "core/QXCoreServices.h"
#include "features/adventure/ArenaWire.h"

namespace {
// Closes what opening() opens, innermost first, so the two must change together.
constexpr const char* kClose = "</B></font>";

std::string opening(const char* color, int size) {
  return std::string("<font color='") + color + "' size='" + std::to_string(size) + "' face='宋体'><B>";
}
}  // namespace

QXBattleReportInfo QXBattleReportInfo::createBattleReportObj(const runtime::amf::Value& row) {
  QXBattleReportInfo info;
  info.userId = wireText(row.at(0));
  info.useWarriorId = row.at(1).toInt();
  info.type = row.at(2).toInt();
  info.data = row.at(3).toInt();
  info.result = row.at(4).toInt();
  info.winNum = row.at(5).toInt();
  return info;
}

std::string QXBattleReportInfo::getNumberHurt(std::int32_t code, std::int32_t value) {
  std::string open;
  // Dodge has no case here and yields no number, whatever the value is.
  switch (code) {
    case HURT: open = opening("#cd0405", 16); break;
    case CRIT_HURT: open = opening("#e6e02f", 16); break;
    case CRIT: open = opening("#e6e02f", 18); break;
    case STUN: open = opening("#FFFF00", 18); break;
    case SECKILL: open = opening("#cd0405", 18); break;
    default: return {};
  }
  return open + std::to_string(value) + kClose;
}

std::string QXBattleReportInfo::getBattleReportEffect(std::int32_t code) {
  std::string open;
  const char* word = nullptr;
  switch (code) {
    case DODGE: open = opening("#33ff66", 18), word = "shanbi"; break;
    case CRIT: open = opening("#e6e02f", 18), word = "baoji"; break;
    case STUN: open = opening("#FFFF00", 18), word = "jiyun"; break;
    case SECKILL: open = opening("#cd0405", 18), word = "miaosha"; break;
    default: return {};
  }
  // Each case that reaches this line has set word; the default returned before its null could be
  // used.
  return open + QXCoreServices::localMessage(word) + kClose;
}
