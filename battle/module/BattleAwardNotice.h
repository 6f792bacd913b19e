#pragma once
// The centre notice of silver won after a settled fight: the "silver" picture
// of the default images, the local message "silverCoin" and the amount.
// Nothing is queued for 0.
#include <cstdint>

namespace BattleAwardNotice {
void silver(std::int32_t amount);
}  // namespace BattleAwardNotice
