/*
 * Copies the offers in order and tracks the best star on the way.
 */
#include "features/adventure/QXRandomTollgateInfo.h"

#include <algorithm>

QXRandomTollgateInfo::QXRandomTollgateInfo(std::int32_t gold_, const runtime::amf::Value& offers) : gold(gold_) {
  if (!offers.isArray()) return;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const runtime::amf::Value& offer = offers[i];
    randomTollgates.push_back({offer["tollgateId"].toInt(), offer["star"].toInt()});
    // The first offer seeds the maximum, so stars 2, 5, 3 give 5 and an all-negative list would
    // not read as 0.
    maxStar = i == 0 ? randomTollgates.back().star : std::max(maxStar, randomTollgates.back().star);
  }
}
