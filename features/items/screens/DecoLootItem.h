#pragma once
// One altar slot over its skin clip (mc_deco_item_<pos>): the loot it holds
// with its icon and level, or nothing. A tap on a held loot shows its tip for
// 2000 ms (an empty slot hides the tip); a press held 300 ms on a held loot
// empties the slot and hands the loot to the start-drag callback. Releasing
// the pointer or leaving the slot before then drops the press.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "features/items/QXLootInfo.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/display/Clip.h"

class DecoLootItem {
 public:
  static constexpr double PRESS_MS = 300;
  static constexpr double TIP_MS = 2000;
  using StartDrag = std::function<void(DecoLootItem& slot, const QXLootInfo& loot)>;

  DecoLootItem(std::shared_ptr<runtime::display::Clip> clip, std::int32_t pos, StartDrag startDrag);
  DecoLootItem(const DecoLootItem&) = delete;
  DecoLootItem& operator=(const DecoLootItem&) = delete;

  std::int32_t pos = -1;
  std::int32_t type = -1;
  const std::optional<QXLootInfo>& info() const { return info_; }
  void setInfo(std::optional<QXLootInfo> loot);
  const std::shared_ptr<runtime::display::Clip>& clip() const { return clip_; }

 private:
  void onDown();
  void cancelPress();
  void onTap();

  std::shared_ptr<runtime::display::Clip> clip_;
  std::optional<QXLootInfo> info_;
  StartDrag startDrag_;
  runtime::Timer press_;
  runtime::Timer tipHide_;
  std::vector<runtime::Subscription> listeners_;
};
