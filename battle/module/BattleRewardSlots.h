#pragma once
// The award slots of the reward screen's no-card view, filled from slot 0
// upwards: the gold won first (when not 0), then each item of the award's
// "itemInfoList" ("<item id>,<count>") in its order. An entry without a
// comma or with an id that is not a number takes no slot.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/amf/Value.h"

struct BattleRewardSlot {
  bool gold = false;
  std::int32_t itemId = 0;  // 0 for the gold
  std::string text;         // "×" followed by the amount
};

namespace BattleRewardSlots {
std::vector<BattleRewardSlot> fill(std::int32_t addGiftGold, const runtime::amf::Value& itemInfoList);
}
