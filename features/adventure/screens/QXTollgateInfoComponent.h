#pragma once
// The popup between the chapter map and a story battle
// ("componentTollgateInfo", skin "TollgateInfoPanel" of the preload id
// "adventure"), opened with [the customs' QXTollgateBaseInfo as a value].
// It shows the customs' sub-tollgates (gates "mc_small_gate_<k>" of
// mc_small_tollgates: "frame_normal" cleared, "frame_able" selected,
// "frame_disable" locked; gates past the customs' count hidden), and for the
// selected one its map picture, wave count and battle award. btn_beginBattle
// opens the wait window, executes "checkPopPanel", remembers the tollgate
// for a retry and sends the fight request {tollgateId, isRandom false,
// autoRandom false}; the entry application closes the popup when the battle
// starts. btn_auto_gate opens the quick battle of the selected sub-tollgate
// while it is offered (mc_auto_gate "frame_normal": cleared and the manor
// level at least "limit_quickly_adventure"). Locked gates and a quick battle
// not offered refuse clicks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/QXFunctionScope.h"
#include "features/adventure/QXTollgateBaseInfo.h"
#include "ui/QXBaseComponent.h"

class BattleAwardTemplate;

class QXTollgateInfoComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_ID = "adventure";
  static constexpr std::string_view SKIN_CLASS = "TollgateInfoPanel";

  // One award slot: "×" and the count, the picture's directory and name.
  struct AwardSlot {
    std::string text;
    std::string directory;
    std::string picture;
  };

  QXTollgateInfoComponent();

  void setTollgateBaseInfo(const QXTollgateBaseInfo& info) { info_ = info; }
  std::int32_t curTollgateId() const { return curTollgateId_; }

  // The first sub-tollgate not cleared, or the last when all are.
  static std::int32_t firstShownTollgate(const QXTollgateBaseInfo& info);
  // Gold then sundry 1 and 2, or sundries 1 to 3 without gold; empty awards skipped.
  static std::vector<AwardSlot> awardSlots(const BattleAwardTemplate& award);
  // The highest batch_num of the sub-tollgate's wave rows, 0 without rows.
  static std::int32_t waveCount(std::int32_t tollgateId);

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void closeComponent() override;

 private:
  void drawGates();
  void selectGate(runtime::display::Node& gate);
  void showTollgate(std::int32_t tollgateId);
  void showAwards(std::int32_t tollgateId);
  void showMapAndWaves(std::int32_t tollgateId);
  void setQuickBattle(bool offered);
  bool quickBattleOffered() const { return quickOffered_; }
  void beginBattle();
  runtime::display::Group* gateStrip() const;

  QXTollgateBaseInfo info_;
  std::int32_t curTollgateId_ = 0;
  bool quickOffered_ = false;
  QXFunctionScope bus_;
};
