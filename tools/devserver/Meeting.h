#pragma once
// The dev server's warrior gifts (20012 {userWarriorId, isGold, toGiftNum})
// from the account state: a gold gift costs GOLD_PER_QUALITY * quality +
// GOLD_PER_GIFT * the gold gifts given so far (the content's
// "warrior_gift_money") and adds GOLD_IMPRESSION; a silver gift spends that
// many of the warrior's gift cards (its row's need_preference_id) and adds one
// impression each ("warrior_impression_add"). The answer carries the new
// impression, both gift counts, the gold and the changed card stack; the gift
// that brings the impression to the threshold is awarded AWARD_SILVER silver.
// A warrior not held, one already at its threshold, too little gold or too
// few cards is refused.
#include <cstdint>
#include <string>

#include "network/ProtocolErrorCode.h"
#include "tools/devserver/HandlerTable.h"

namespace meeting {

constexpr std::int32_t GOLD_PER_QUALITY = 10;
constexpr std::int32_t GOLD_PER_GIFT = 5;
constexpr std::int32_t GOLD_IMPRESSION = 10;
constexpr std::int32_t AWARD_SILVER = 500;
constexpr std::int32_t goldCost(std::int32_t quality, std::int32_t given) {
  return GOLD_PER_QUALITY * quality + GOLD_PER_GIFT * given;
}
constexpr std::int32_t NO_WARRIOR = ProtocolErrorCode::NO_WARRIOR_OR_STATIC_DATA;
constexpr std::int32_t TOO_LITTLE_GOLD = ProtocolErrorCode::GOLD_ERROR;
constexpr std::int32_t TOO_FEW_CARDS = ProtocolErrorCode::ITEM_NOT_ENOUGH;

// BASE_DATA: the directory of the content tables (the build's, when empty).
void addHandlers(HandlerTable& table, std::string baseData = {});

}  // namespace meeting
