#pragma once
// The parts of the battle HUD that concern towers, warriors and obstacles:
// the warrior choice circle, the bottom list of the local player's towers
// with their star-up costs, the tower parts and the range circle at a
// selected tower, the information panel (warrior, obstacles, friend help),
// the stone and delete buttons and the trials monster tip.
//
// It only reads the fight: the one change it asks for is a placement
// request (`addTower`) from a circle icon, which the scene turns into an
// operation. The HUD clip (class "Battle") comes from the battle module
// (`setBattleUI`); before it every call does nothing. The tower parts
// ("TowerCompoments") and the range circle ("TowerShootRange") are made on
// first use and added to the scene; the range circle hides itself 30 ticks
// of the interface clock after it was last shown. A skin that lacks a part is
// logged and that part is skipped.
//
// Costs: the circle compares the placing cost with the energy shown (energy
// minus reservations); the bottom list compares star-up costs with the raw
// energy. The bottom bar's "mc_princessList" belongs to the princess buttons.
#include "battle/scene/QXSceneHudClips.h"
#include "battle/scene/TreasureBoxCounters.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"

class QXBattleWarriorInfo;
class QXGrid;
class QXObstacle;
class QXProxyTimer;
class QXScene;
class QXTower;
struct QXTowerBattle;
class QXTollgateMonsterTemplate;

class QXSceneHud {
 public:
  static constexpr int WARRIOR_CIRCLE_ICONS = 8;
  static constexpr int SHOOT_RANGE_HIDE_TICKS = 30;
  static constexpr std::int32_t MAX_STAR_LEVEL = 6;

  explicit QXSceneHud(QXScene& scene);
  ~QXSceneHud();
  QXSceneHud(const QXSceneHud&) = delete;
  QXSceneHud& operator=(const QXSceneHud&) = delete;

  // Set-up with the module's HUD clip: the circle, the list, the panel, the
  // buttons and the tip (the combo meter "mc_effect_tip" is the control bar's).
  void setBattleUI(std::shared_ptr<runtime::display::Clip> ui);
  runtime::display::Clip* battleUI() const { return ui_.get(); }
  // Tower selection shows the parts, the range circle and the panel.
  void installInto(QXTowerBattle& hooks);

  // --- the warrior circle ---
  void initWarriorCircle();
  void showWarrorCircle(double x, double y, std::shared_ptr<QXGrid> cell);
  void hideWarriorCircle();
  // A click on icon i; a masked or empty icon does nothing.
  void onWarriorCircleClick(int index);
  // Higher quality first.
  static bool warriorListSort(const QXBattleWarriorInfo& a, const QXBattleWarriorInfo& b);
  // The record icon i offers (null for a spare icon) and whether it takes clicks.
  const QXBattleWarriorInfo* circleWarrior(int index) const;
  bool circleIconClickable(int index) const;

  // --- the bottom list ---
  void updateTowerList();
  void updateBottomWarriorList();
  void enabledTowerList();
  runtime::display::Clip* getTowerClip(std::int32_t warriorId) const;
  // The tower entry i of the bottom list shows ("mc_tower_" + i), or null.
  std::shared_ptr<QXTower> bottomListTower(int index) const;

  // --- tower parts and range circle ---
  void showTowerCompoments(QXTower& tower);
  void hideTowerCompoments(QXTower& tower);
  QXTower* getCurrentClickTower() const;
  // The level-up part of the kept tower: its frame, the cost to the next star
  // and the button greyed while the energy does not reach it (on every energy
  // change, at a star-up and when the parts are shown).
  void updateTowerStarLevelUpButton();
  void showTowerShootRange(QXTower& tower);
  void hideTowerShootRange(QXTower& tower);
  runtime::display::Clip* towerCompoments() const { return towerCompoments_.get(); }

  // --- the obstacle's remove button ("mc_removeObstacle"), centred above it ---
  void showObstacleRemoveButton(const QXObstacle& obstacle);
  void hideObstacleRemoveButton();
  runtime::display::Clip* obstacleRemoveButton() const { return obstacleRemoveButton_.get(); }
  // The HUD's controls that lie in the scene (the tower parts, the remove
  // button) hold the node: a tap on them is not a tap on the field.
  bool holdsSceneControl(const runtime::display::Node* node) const;
  runtime::display::Clip* shootRange() const { return shootRange_.get(); }

  // --- information panel and buttons ---
  void updateWarriorInfo(QXTower& tower);
  void updateObstacleInfo();
  void updateFriendHelpInfo();
  void hideStoneBtn();
  void deleteBtnVisible(bool shown);
  // The seconds text of a shoot interval: ms / 1000 cut to 4 characters (1375 -> "1.37").
  static std::string shootSpeedText(std::int32_t ms);

  // --- trials monster tip ---
  void showTrialsMonsterTip(QXTollgateMonsterTemplate* bornRow, const runtime::display::Node& anchor);
  void moveTrialsMonsterTip(const runtime::display::Node& anchor);
  void hideTrialsMonsterTip();

  // Deselection: the panel goes back to friend help or the obstacles.
  void onUnselect();

  // The flash, the kill drawer and the focus cool-down.
  QXSceneHudClips& clips() { return clips_; }
  TreasureBoxCounters& boxes() { return boxes_; }

  // --- disposal ---
  void removeWarriorInfo();
  void removeBottomWarriors();
  void removeWarriorIcon();

 private:
  struct CircleIcon {
    std::shared_ptr<QXBattleWarriorInfo> warrior;
    bool clickable = false;
  };
  void updateWarriorCircle();
  runtime::display::Group* part(std::string_view path) const;
  runtime::display::Clip* fightInfo() const;
  std::int32_t warriorCost(const QXBattleWarriorInfo& warrior, std::int32_t same) const;
  bool isPlaced(const QXTower& tower) const;
  void retireRangeTimer();

  QXScene& scene_;
  std::shared_ptr<runtime::display::Clip> ui_;
  std::vector<CircleIcon> icons_;
  std::vector<std::weak_ptr<QXTower>> listTowers_;
  std::shared_ptr<QXGrid> currentTowerGrid_;
  std::shared_ptr<runtime::display::Clip> towerCompoments_;
  std::shared_ptr<runtime::display::Clip> shootRange_;
  std::shared_ptr<runtime::display::Clip> obstacleRemoveButton_;
  std::shared_ptr<runtime::display::Clip> trialsMonsterTip_;  // the skin's, moved into the scene when shown
  std::weak_ptr<QXTower> compomentsTower_, rangeTower_, infoTower_;
  std::unique_ptr<QXProxyTimer> shootRangeTimer_;
  std::vector<std::string> warriorPictures_;
  QXSceneHudClips clips_;
  TreasureBoxCounters boxes_;
};
