#pragma once
// Tab 0 of the enhancement screen (skin "EquipMakeSubPanel"): the player
// picks one of six equipment slots, pages through its pieces and sees the
// chosen piece's cost in pieces and silver, the success rate and its slot's
// stat lines one level higher; btn_upgrade asks the equipment store to
// strengthen it (20154), with or without the gold option. The checks of
// EquipStrengthenRules decide the control; the store's answer key plays the
// success animation and, when the piece moved to the next grade's row, the
// grade-change animation before the detail is drawn again.
#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/module/ClipLastFrameAction.h"
#include "core/QXFunctionScope.h"
#include "ui/QXSubPanel.h"

class QXEquipmentInfo;
class QXPageController;

class QXEquipMakeSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "EquipMakeSubPanel";
  static constexpr std::int32_t EQUIP_TYPE_WEAPON = 1;
  static constexpr std::int32_t EQUIP_TYPE_ARMET = 2;
  static constexpr std::int32_t EQUIP_TYPE_ARMOUR = 3;
  static constexpr std::int32_t EQUIP_TYPE_ARMGUARD = 4;
  static constexpr std::int32_t EQUIP_TYPE_BELT = 5;
  static constexpr std::int32_t EQUIP_TYPE_BOOT = 6;

  QXEquipMakeSubPanel();
  ~QXEquipMakeSubPanel() override;
  void closeComponent() override;

  std::int32_t currentEquipType() const { return currentEquipType_; }
  std::int32_t selectedPiece() const { return userEquipmentId_; }
  bool costGold() const { return isCostGoldUpgrade_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;

 private:
  using Piece = std::shared_ptr<QXEquipmentInfo>;
  std::vector<runtime::amf::Value> entries() const;
  void drawRow(runtime::display::Node& item, const runtime::amf::Value& entry) const;
  void showDetail(Piece piece);
  void clearDetail();
  void setSlotMarks();
  void chooseSlot(std::int32_t slot);
  void onUpgraded(const Piece& piece, bool success);
  void redraw(const Piece& piece);

  std::int32_t currentEquipType_ = EQUIP_TYPE_WEAPON;
  std::vector<Piece> equipList_;
  std::int32_t userEquipmentId_ = 0;
  std::int32_t curEquipID_ = 0;
  bool isCostGoldUpgrade_ = false;
  std::unique_ptr<QXPageController> pager_;
  ClipLastFrameAction upgradeAnim_, gradeAnim_;
  QXFunctionScope bus_;
};
