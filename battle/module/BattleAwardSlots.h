#pragma once
// The award slots of the battle's reward views: the picture holder
// "mc_loader_<i>" and the text "txt_award_<i>", numbered from 0. They are
// filled from slot 0 upwards: gold first when the answer has any (the
// embedded gold picture, "×" and the amount), then each "id,count" entry of
// the item list in order (the item-sundry row's picture, "×" and the count).
//
// The skin fixes the number of slots: awards past the last slot are not
// shown (logged). An entry without a comma, or whose id has no item row,
// takes no slot, so the entries after it move up.
#include <cstdint>

#include "runtime/amf/Value.h"
#include "runtime/display/Group.h"

namespace BattleAwardSlots {
// Fills the slots of the view from addGiftGold and itemInfoList of an award
// answer; returns the number of slots filled.
int fill(runtime::display::Group& view, const runtime::amf::Value& answer);
}  // namespace BattleAwardSlots
