/*
 * Turns forte codes 1 to 11 into labels by position, so reordering the array changes what a code
 * shows.
 */
#include "templates/QXTollgatePromptTemplate.h"

#include <array>
#include <string_view>

std::optional<std::string> QXTollgatePromptTemplate::forteString() const {
  static constexpr std::array<std::string_view, 11> kLabels = {
      "暴击", "范围攻击", "辅助", "减速", "复制", "距离攻击", "控制", "下毒", "消弱护甲", "召唤", "无"};
  // The default code 0 gives none.
  if (forte < 1 || forte > static_cast<std::int32_t>(kLabels.size())) return std::nullopt;
  return std::string(kLabels[static_cast<std::size_t>(forte - 1)]);
}
