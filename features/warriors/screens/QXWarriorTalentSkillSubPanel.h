#pragma once
// Tab 5 of the warrior screen, talents (skin "WarriorTalentSkillSubPanel"):
// the won-over warriors in a pager and the shown warrior's four talent racks
// ("mc_chip_0".."mc_chip_3"), of which the quality of its kind makes the
// first few usable. The player opens a closed rack for gold, locks an open
// rack (with a lock point: the VIP table's allowance per warrior, less the
// racks already locked) or unlocks it, and re-rolls the talents, free once
// the warrior's cool-down has run out and for gold while it runs. Requests
// go through the talent manager; the page redraws from the warrior's
// replaced rack record when the answers' keys come, and only for the
// warrior it shows (an answer for another warrior redraws nothing).
//
// Once every usable rack but one is locked, the state buttons of the racks
// not locked vanish; the re-roll is offered only while some open rack is
// not locked.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/display/Geometry.h"
#include "ui/QXSubPanel.h"

class QXPageController;
class QXUserInfo;
class QXWarriorInfo;
class QXWarriorInfoManager;
class QXWarriorTalentSkillInfo;
class QXWarriorTalentSkillManager;
class QXWarriorTalentTemplate;

class QXWarriorTalentSkillSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorTalentSkillSubPanel";
  static constexpr int TALENT_EFFECT_FRAME = 1;
  static constexpr int RACK_COUNT = 4;

  // The racks of a warrior as counted: usable ones (by quality), and of
  // those the open and the locked ones.
  struct Counts {
    int usable = 0, openCount = 0, lockCount = 0;
    bool operator==(const Counts&) const = default;
  };
  static Counts countRacks(const QXWarriorTalentSkillInfo& racks, int usable);
  // Racks a warrior of that quality may use: formula "warrior_talent_slot".
  static int usableRacks(std::int32_t quality);
  // Locks a player may make on each warrior: the VIP row's talent_lock_count, 0 when not a VIP.
  static std::int32_t lockAllowance(bool isVip, std::int32_t vipLvl);
  // Whether a rack in that state keeps its state button.
  static bool stateButtonShown(const Counts& counts, std::string_view state);
  static bool refreshOffered(const Counts& counts) { return counts.lockCount < counts.openCount; }

  QXWarriorTalentSkillSubPanel();
  ~QXWarriorTalentSkillSubPanel() override;
  void closeComponent() override;

  const std::shared_ptr<QXWarriorInfo>& warriorInfo() const { return warriorInfo_; }
  std::int32_t lockPoint() const { return lockPoint_; }
  int currentTalentIndex() const { return currentTalentIndex_; }

 protected:
  void initializeView() override;
  void registerCallBacks() override;
  void removeCallBacks() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  bool shown(std::int32_t userWarriorId) const;
  void onRackAnswer(std::int32_t userWarriorId, bool lockPoints);
  void onReRolled(std::int32_t userWarriorId);
  void showWarrior(const std::shared_ptr<QXWarriorInfo>& warrior);
  void clearView();
  Counts counts() const;
  void drawRack(int index);
  void drawRacks();
  void drawStateButtons();
  void drawRefreshButton();
  void drawCoolDown();
  void drawLockPoints();
  void detachCoolDown();
  void openRack(int index);
  void lockRack(int index);
  void reRoll();

  QXWarriorInfoManager* warriors_ = nullptr;
  QXWarriorTalentSkillManager* skillManager_ = nullptr;
  QXUserInfo* account_ = nullptr;
  std::unique_ptr<QXPageController> warriorPage_;
  std::shared_ptr<QXWarriorInfo> warriorInfo_;
  std::array<std::shared_ptr<QXWarriorTalentTemplate>, RACK_COUNT> skills_;
  std::int32_t refreshCost_ = 0;
  std::int32_t lockPoint_ = 0;
  int currentTalentIndex_ = -1;
  runtime::display::Point figureFoot_;
  QXFunctionScope bus_;
};
