#pragma once
// The current random-tollgate offer (held by the session until the next
// offer replaces it): the player's gold after the request and the offers in
// answer order. maxStar, the best star among them (0 for none), is worked
// out once when the record is made.
#include <cstdint>
#include <vector>

#include "runtime/amf/Value.h"

class QXRandomTollgateInfo {
 public:
  struct Offer {
    std::int32_t tollgateId = 0;
    std::int32_t star = 0;
  };

  // OFFERS: the answer's list of {"tollgateId", "star"}; anything else reads as none.
  QXRandomTollgateInfo(std::int32_t gold, const runtime::amf::Value& offers);

  std::int32_t gold = 0;
  std::vector<Offer> randomTollgates;
  std::int32_t maxStar = 0;
};
