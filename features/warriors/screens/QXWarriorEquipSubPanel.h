#pragma once
// Tab 2 of the warrior screen, equipment (skin "WarriorEquipSubPanel"): the
// won-over warriors in a pager, the shown warrior's six slots (slot i holds
// the piece of equipType i + 1), the pieces nobody wears and the warrior's
// base values beside what equipment and the other sources add. A piece goes
// on into its type's slot, one comes off, or all come off; each change
// sends the warrior's whole six-slot list (EQUIPMENT_WARRIOR) at once, and
// the slots show the arrangement before the answer. The answer's
// UPDATE_EQUIP_LIST_INFO refreshes the free pieces and the values; a refused
// request never reaches the page.
//
// A worn piece above the warrior's level stays in its slot and in every
// request: leaving it out would take it off on the server behind the
// player's back. Only putting a piece on checks the level.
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
class QXPageController;
class QXWarriorInfo;
class QXWarriorInfoManager;

class QXWarriorEquipSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorEquipSubPanel";
  static constexpr int SLOT_COUNT = 6;
  using Piece = std::shared_ptr<QXEquipmentInfo>;
  using Slots = std::array<Piece, SLOT_COUNT>;

  // The six-slot list of SLOTS: each slot's userEquipmentId, 0 when empty.
  static std::vector<std::int32_t> equipIds(const Slots& slots);
  // The slot a piece goes into (equipType - 1), -1 for a type outside 1 to 6.
  static int slotOf(const QXEquipmentInfo& piece);

  QXWarriorEquipSubPanel();
  ~QXWarriorEquipSubPanel() override;
  void closeComponent() override;

  std::int32_t userWarriorId() const { return userWarriorId_; }
  const Slots& slots() const { return slots_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  void showWarrior(const std::shared_ptr<QXWarriorInfo>& warrior);
  void clearView();
  void fillSlots(const QXWarriorInfo& warrior);
  void drawSlot(int slot);
  void refresh();
  void drawValues(const QXWarriorInfo& warrior);
  void putOn(const Piece& piece);
  void takeOff(int slot);
  void takeAllOff();
  void send() const;
  std::shared_ptr<QXWarriorInfo> shownWarrior() const;

  QXWarriorInfoManager* warriors_ = nullptr;
  QXEquipmentInfoManager* equipments_ = nullptr;
  std::unique_ptr<QXPageController> warriorPage_;
  std::unique_ptr<QXPageController> equipPage_;
  std::vector<std::shared_ptr<QXWarriorInfo>> warriorList_;
  std::int32_t userWarriorId_ = 0;
  Slots slots_;
  runtime::display::Point figureFoot_;
  QXFunctionScope bus_;
};
