#pragma once
// The altar ("componentLootDeco", skin "LootDecoratePanel"): five slots, slot
// i taking loots of type i, and the list of loots not enshrined. Touching a
// listed loot enshrines it in its type's slot (replacing the one there) and
// sends the five slots (20024) at once; a loot whose open_lvl is above the
// manor level, or whose type has no slot, is refused with its warning. A slot
// pressed for 300 ms gives its loot to a drag picture: the first move that
// takes the picture's corner out of the altar area sends the slots with that
// one empty; a release puts the loot back (inside the area, or outside with
// no move at all) and sends nothing. The proxy's answer lists the free loots
// again; a refused change reads the slots back from the store as well.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/items/QXLootInfo.h"
#include "runtime/Subscription.h"
#include "runtime/display/Geometry.h"
#include "ui/QXBaseComponent.h"

class DecoLootItem;
class DragItem;
class QXMainList;

class LootDecorateComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "LootDecoratePanel";
  static constexpr std::size_t SLOTS = 5;
  // The altar area in stage coordinates.
  static constexpr runtime::display::Rect AREA{172, 67, 443, 223};
  static constexpr std::string_view LEVEL_TOO_LOW = "您的等级不够，不能供奉该神器！";
  static constexpr std::string_view NO_FREE_SLOT = "没有空闲神器位，不能供奉该神器！";

  // The slots of the enshrined loots: of the first five, each in its type's
  // slot, a later one replacing an earlier one; a type without a slot is not shown.
  static std::array<std::optional<QXLootInfo>, SLOTS> slotsOf(const std::vector<QXLootInfo>& decorated);

  LootDecorateComponent();
  ~LootDecorateComponent() override;
  void closeComponent() override;

  const DecoLootItem& slot(std::size_t i) const { return *slots_[i]; }
  const std::shared_ptr<DragItem>& dragItem() const { return drag_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;

 private:
  void fillSlots();
  void fillList();
  void enshrine(const runtime::amf::Value& entry);
  void send() const;
  void startDrag(DecoLootItem& slot, const QXLootInfo& loot);
  void dragMove(runtime::display::Point stagePoint);
  void dragRelease();
  void endDrag();

  std::vector<std::unique_ptr<DecoLootItem>> slots_;
  std::unique_ptr<QXMainList> list_;
  std::shared_ptr<DragItem> drag_;
  std::vector<runtime::Subscription> dragListeners_;
  QXFunctionScope bus_;
};
