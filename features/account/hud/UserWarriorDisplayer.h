#pragma once
// The figure layer of the manor: the first four ready warriors standing at
// four fixed slots and the loot pack below them. The loots are assigned
// first, then the warriors, so the pack starts below them; every rebuild
// disposes all figures of its kind and adds new ones on top. It rebuilds the
// warriors on "fireAWarrior" and "recruitAWarrior", the pack on
// "lootMergeComplete" and "lootDecorateComplete", from what the services
// give at that moment.
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/account/hud/LootPackShape.h"
#include "features/account/hud/WarriorShape.h"
#include "features/items/QXLootInfo.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"

class QXWarriorInfo;

class UserWarriorDisplayer : public runtime::display::Group {
 public:
  static constexpr std::string_view FIRE_WARRIOR = "fireAWarrior";
  static constexpr std::string_view RECRUIT_WARRIOR = "recruitAWarrior";
  static constexpr std::string_view LOOT_MERGE_COMPLETE = "lootMergeComplete";
  static constexpr std::string_view LOOT_DECORATE_COMPLETE = "lootDecorateComplete";
  static constexpr std::array<runtime::display::Point, 4> SLOTS{{{-28, 65}, {10, -10}, {120, -10}, {155, 65}}};
  static constexpr runtime::display::Point PACK_POSITION{63, 55};

  struct Services {
    // The player's ready warriors, in the manager's order.
    std::function<std::vector<std::shared_ptr<QXWarriorInfo>>()> recruited;
    // The player's decorated loots.
    std::function<std::vector<QXLootInfo>()> decoratedLoots;
  };

  explicit UserWarriorDisplayer(Services services);

  void updateWarriors(const std::vector<std::shared_ptr<QXWarriorInfo>>& list);
  void updateLoots(const std::vector<QXLootInfo>& list);
  void removeWarriors();
  void removeLootPack();
  void dispose();

  std::vector<WarriorShape*> warriorShapes() const;
  LootPackShape* lootPack() const;

 private:
  Services services_;
  QXFunctionScope bus_;
};
