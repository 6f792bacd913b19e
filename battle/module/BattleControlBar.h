#pragma once
// The battle module's controller over the HUD clip of class "Battle": the
// tool bar, the boss hit-point bar, the start controls of a team battle's
// followers, the tutorial hint animations, the princess-skill group with the
// price of a paid clearing, and the picture-quality toggle "mc_huazhi" (the
// only input the bar handles itself; its click never reaches the module).
//
// The module makes one bar per battle scene and calls, in this order:
// initialize, removeBossMonsterHp (not a boss fight), showToolBar,
// updateToolBar, showAutoBatchButton, hideSomeGuideAnimations,
// updatePrincessSkillStatu; hideBossMonsterHp once the battle is ready;
// disableStartButton on a team battle's followers; updatePrincessSkillBtn
// after a princess skill or a confirmed paid clearing; hide/show during a
// repair; dispose when the module closes (the stage's quality goes back to
// what it was at initialize, and the combo meter leaves the battle clock).
//
// Paid clearings: the cap is the formula "princess_active_skill_num" (vip_lv),
// the price "princess_active_skill_gold" (num = clearings used, user_lv =
// manor level). A formula that fails counts as a cap of 0 and a price of 0,
// so no clearing is offered on a guess. The refresh after a launch runs on a
// 5000 ms wall-clock timer of its own per call; one that fires after
// dispose (or after the bar is gone) does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Subscription.h"
#include "templates/FormulaCall.h"

namespace runtime {
class Loop;
namespace display {
class Clip;
class Group;
class Node;
class Stage;
}  // namespace display
}  // namespace runtime
class QXFightData;
class QXFightPrincessInfoManager;

class BattleControlBar {
 public:
  static constexpr std::string_view MC_TOP = "mc_top";
  static constexpr std::string_view MC_BOTTOM = "mc_bottom";
  static constexpr std::string_view MC_WARRIOR_CIRCLE = "mc_warrior_circle";
  static constexpr std::string_view MC_EFFECT_TIP = "mc_effect_tip";
  static constexpr std::string_view MC_MONSTER_TIP = "mc_monsterTip";
  static constexpr std::string_view MC_JEW_BOX = "mc_jew_box";
  static constexpr std::string_view MC_TRIAL_MONSTER_TIP = "mc_trialsMonsterTip";
  static constexpr std::int32_t SHOW_BATTLE_TOOL_BAR_MIN_LEVEL = 2;
  static constexpr std::int64_t REFRESH_DELAY_MS = 5000;

  struct Services {
    // The wall clock of the refresh timers; without one no refresh follows a launch.
    runtime::Loop* loop = nullptr;
    // The named formulas (the module in force by default).
    FormulaCall formulas = moduleFormulas();
    // The battle princesses of every participant.
    const QXFightPrincessInfoManager* princesses = nullptr;
  };

  explicit BattleControlBar(Services services);
  ~BattleControlBar();
  BattleControlBar(const BattleControlBar&) = delete;
  BattleControlBar& operator=(const BattleControlBar&) = delete;

  void initialize(std::shared_ptr<runtime::display::Stage> stage, std::shared_ptr<runtime::display::Clip> hud);
  void removeBossMonsterHp();
  void showToolBar();
  void updateToolBar();
  void showAutoBatchButton() {}
  void hideSomeGuideAnimations();
  void updatePrincessSkillStatu();
  void hideBossMonsterHp();
  void disableStartButton();
  void updatePrincessSkillBtn();
  // The top bar's player cards ("mc_player_" + i of "mc_playerList"), one per
  // participant in the fight data's order: its name, and its userID for
  // "btn_player"; spare cards are hidden.
  void showPlayerCards(const std::vector<std::shared_ptr<QXFightData>>& participants);
  std::int32_t getPrincessSkillClearCount() const { return clearCDUsedCount_; }
  void setPrincessSkillClearCount(std::int32_t count) { clearCDUsedCount_ = count; }
  void hide();
  void show();
  void dispose();

  // The picture-quality toggle's action (also its first run at initialize).
  void toggleQuality();
  // The stage's quality as text ("low", "medium", "high", "best").
  static std::string qualityName(const runtime::display::Stage& stage);
  const std::string& oldStageQuality() const { return oldStageQuality_; }
  const std::shared_ptr<runtime::display::Clip>& hud() const { return hud_; }

 private:
  runtime::display::Group* top() const;
  runtime::display::Group* bottom() const;
  runtime::display::Group* princessSkill() const;
  std::int32_t clearingCap() const;
  std::int32_t clearingPrice() const;
  double formula(std::string_view name, const FormulaArgs& args) const;
  void showSkillFrames(std::string_view label) const;
  void showQualityFrame() const;

  Services services_;
  std::shared_ptr<runtime::display::Stage> stage_;
  std::shared_ptr<runtime::display::Clip> hud_;
  std::shared_ptr<runtime::display::Node> bossBar_;
  std::string oldStageQuality_;
  std::int32_t clearCDUsedCount_ = 0;
  bool singlePrincess_ = false;
  runtime::Subscription qualityClick_;
  // Timers hold a weak handle: one that fires after the bar is gone finds it expired.
  std::shared_ptr<BattleControlBar*> self_ = std::make_shared<BattleControlBar*>(this);
};
