#pragma once
// One customs' progress as the recent-clearance answer gives it: the popup
// before a story battle reads it. The customs' sub-tollgates are
// firstSubTollgateId and the ids that follow it.
#include <cstdint>

#include "runtime/amf/Value.h"

struct QXTollgateBaseInfo {
  // The key of the answer's clearance list; the record is stored under it.
  std::int32_t tollgateId = 0;
  std::int32_t firstSubTollgateId = 0;
  std::int32_t passSubTollgateNum = 0;
  // Kept as the server sent it; no screen reads it.
  std::int32_t unsealTollgateCount = 0;
  std::int32_t totalTollgateCount = 0;

  // The record as a screen's open data carries it, and back (a missing field reads 0).
  runtime::amf::Value toValue() const {
    return runtime::amf::Value::object({{"tollgateId", tollgateId},
                                        {"firstSubTollgateId", firstSubTollgateId},
                                        {"passSubTollgateNum", passSubTollgateNum},
                                        {"unsealTollgateCount", unsealTollgateCount},
                                        {"totalTollgateCount", totalTollgateCount}});
  }
  static QXTollgateBaseInfo fromValue(const runtime::amf::Value& v) {
    return {v["tollgateId"].toInt(), v["firstSubTollgateId"].toInt(), v["passSubTollgateNum"].toInt(),
            v["unsealTollgateCount"].toInt(), v["totalTollgateCount"].toInt()};
  }
};
