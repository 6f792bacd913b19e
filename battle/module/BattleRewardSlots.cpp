/*
 * Turns the award's gold and item list into display slots in one pass. The count of an item is
 * kept as text and is not checked; only the id has to parse.
 */
#include "battle/module/BattleRewardSlots.h"

#include <charconv>

namespace BattleRewardSlots {

std::vector<BattleRewardSlot> fill(std::int32_t addGiftGold, const runtime::amf::Value& itemInfoList) {
  std::vector<BattleRewardSlot> slots;
  if (addGiftGold != 0) slots.push_back({true, 0, "×" + std::to_string(addGiftGold)});
  if (!itemInfoList.isArray()) return slots;
  for (std::size_t i = 0; i < itemInfoList.size(); ++i) {
    const std::string entry = itemInfoList[i].toText();
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) continue;
    std::int32_t id = 0;
    const char* begin = entry.data();
    const auto [end, error] = std::from_chars(begin, begin + comma, id);
    // The number must reach right up to the comma: "12,3" gives item 12 with "×3", while "12x,3"
    // stops at the x and is skipped, as is an id too large for 32 bits.
    if (error != std::errc() || end != begin + comma) continue;
    slots.push_back({false, id, "×" + entry.substr(comma + 1)});
  }
  return slots;
}

}  // namespace BattleRewardSlots
