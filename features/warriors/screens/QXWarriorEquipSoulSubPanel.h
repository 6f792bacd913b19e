#pragma once
// Tab 4 of the warrior screen, equip souls (skin "WarriorEquipSoulSubPanel"):
// the won-over warriors in a pager, the shown warrior's worn pieces in six
// slots, the six holes of the selected piece and the player's soul stacks.
// Choosing a stack sets one of its souls into the first empty hole of the
// selected piece; clicking a filled hole takes its soul out. Each change
// sends the piece's whole hole list (EQUIPMENT_SOUL) at once and the holes
// show it before the answer; the answer's UPDATE_EQUIP_SOULS redraws the
// stacks and the holes from the records. A refused request never reaches
// the page.
//
// The duplicate-type check covers every filled hole, also those behind a gap
// that a removal waiting for its answer left: a piece never gets two souls
// of one type.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/display/Geometry.h"
#include "ui/QXSubPanel.h"

class QXEquipmentInfo;
class QXEquipmentInfoManager;
class QXItemInfo;
class QXItemInfoManager;
class QXItemSoulInfoTemplate;
class QXPageController;
class QXWarriorInfo;
class QXWarriorInfoManager;

class QXWarriorEquipSoulSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorEquipSoulSubPanel";
  static constexpr int SLOT_COUNT = 6;
  static constexpr int HOLE_COUNT = 6;
  using Soul = std::shared_ptr<QXItemSoulInfoTemplate>;
  using Holes = std::array<Soul, HOLE_COUNT>;

  // Where a soul of SOUL_TYPE goes into HOLES.
  enum class Placement {
    Hole,      // into the hole `hole`: the first empty one
    SameType,  // a filled hole holds that type already ("equipSoulHasAdded")
    Full,      // every hole is filled ("equipSoulFull")
  };
  struct Place {
    Placement placement;
    int hole = -1;
    bool operator==(const Place&) const = default;
  };
  static Place placeSoul(const Holes& holes, std::int32_t soulType);
  // One soul row id per hole, 0 for an empty one.
  static std::vector<std::int32_t> equipSoulIdList(const Holes& holes);

  QXWarriorEquipSoulSubPanel();
  ~QXWarriorEquipSoulSubPanel() override;
  void closeComponent() override;

  const std::shared_ptr<QXWarriorInfo>& currentSelectWarrior() const { return currentSelectWarrior_; }
  const std::shared_ptr<QXEquipmentInfo>& currentSelectEquip() const { return currentSelectEquip_; }
  const Holes& holes() const { return holes_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void showWarrior(const std::shared_ptr<QXWarriorInfo>& warrior);
  void drawSlots();
  void selectPiece(const std::shared_ptr<QXEquipmentInfo>& piece);
  void frameSlots();
  void drawHolesFromPiece();
  void drawHole(int hole);
  void fillSouls();
  void onAnswer();
  void setSoul(const std::shared_ptr<QXItemInfo>& stack);
  void takeOut(int hole);
  void send() const;

  QXWarriorInfoManager* warriors_ = nullptr;
  QXEquipmentInfoManager* equipments_ = nullptr;
  QXItemInfoManager* items_ = nullptr;
  std::unique_ptr<QXPageController> warriorPageController_;
  std::unique_ptr<QXPageController> soulPageController_;
  std::vector<std::shared_ptr<QXWarriorInfo>> warriorList_;
  std::shared_ptr<QXWarriorInfo> currentSelectWarrior_;
  std::shared_ptr<QXEquipmentInfo> currentSelectEquip_;
  std::array<std::shared_ptr<QXEquipmentInfo>, SLOT_COUNT> slots_;
  std::vector<std::shared_ptr<QXItemInfo>> soulListCopy_;
  Holes holes_;
  std::int32_t markedStack_ = 0;
  runtime::display::Point figureFoot_;
  QXFunctionScope bus_;
};
