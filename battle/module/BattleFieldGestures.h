#pragma once
// What the player's touches do on a running battle field. The battle module
// hands every pointer event that bubbles up to it (press, release, move,
// over, out, click) to this object, which turns them into requests to the
// scene: a tower placed (ring or drag from the bottom list), selected,
// upgraded, sold or (trials) moved, the map dragged within the scene's
// bounds, the two boss-stage props worked. Obstacles and preset stones are
// BattleObstacleDrag's, reached from here.
//
// It never changes the battle itself: the scene queues the operation (or
// sends the request whose echo it queues), so every client plays the same
// fight. A click first passes the entry steps (ignored names, a paused field,
// deselection, the repair list, the tap on a tower cell); `click` answers the
// control name when the click is for the HUD commands, or nothing when it has
// been dealt with here.
//
// `sceneDragLock` is held while a tower or an obstacle is dragged: the map
// cannot be dragged and no new drag starts. `createTowerState` is 0 (idle),
// 1 (a ghost just picked from the bottom list) or 2 (the ghost touched).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/display/Event.h"
#include "runtime/display/PointerDrag.h"

namespace runtime::display {
class Group;
class Node;
}  // namespace runtime::display
class BattleObstacleDrag;
class QXBattleWarriorInfo;
class QXGrid;
class QXProxyTimer;
class QXScene;
class QXTower;

// Gives a drag holder an invisible touch area of 48 x 48 round a point of its own.
void addHitPad(runtime::display::Group& holder, runtime::display::Point centre);

class BattleFieldGestures {
 public:
  static constexpr int MOUSE_DOWN_TOWER_TICKS = 12;         // press and hold: 480 ms of battle time
  static constexpr std::int64_t TOWER_MOVE_COOL_TIME = 10000;  // ms between two moves of one tower
  static constexpr std::int64_t DOUBLE_CLICK_MS = 200;
  static constexpr std::int32_t TOWER_MAX_STAR_LEVEL = 6;
  static constexpr const char* MOVE_TOWER_HOLDER = "mcMoveTower";

  // Tutorial step types reported from here.
  enum GuideType {
    BATTLE_GUIDE_TYPE_CLICK_TO_ADD_TOWER = 3,
    BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE = 4,
    BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP = 8,
    BATTLE_GUIDE_TYPE_CLICK_ADD_OBSTACLE = 13,
    BATTLE_GUIDE_TYPE_ADD_OBSTACLE_TO_STAGE = 14,
    BATTLE_GUIDE_TYPE_CLICK_TOWER_LVL_UP = 19,
    BATTLE_GUIDE_TYPE_AUTO_OBSTACLE = 20,
    BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR = 21,
  };

  struct Hooks {
    // The tutorial: a success completes the step of the type, a failure rolls it back.
    std::function<void(int type, bool ok)> battleGuide;
    // A team battle's obstacle request (11011 or 11014) for the cell at column x, row y.
    std::function<void(int messageId, std::int32_t x, std::int32_t y)> sendObstacle;
    // Wall-clock milliseconds (double taps and the move cool-down).
    std::function<std::int64_t()> now;
  };

  // `module` is the node every event reaches (the scene's parent); `skin` the HUD clip or null.
  BattleFieldGestures(QXScene& scene, runtime::display::Group& module, runtime::display::Group* skin, Hooks hooks);
  ~BattleFieldGestures();
  BattleFieldGestures(const BattleFieldGestures&) = delete;
  BattleFieldGestures& operator=(const BattleFieldGestures&) = delete;

  void press(runtime::display::Event& event);
  void release(runtime::display::Event& event);
  void move(runtime::display::Event& event);
  void over(runtime::display::Event& event);
  void out(runtime::display::Event& event);
  // The entry steps and the field's names; the control name when the HUD commands should have it.
  std::optional<std::string> click(runtime::display::Event& event);
  // A click on a name nobody handles: the level-up step fails and the drag lock goes.
  void unhandledClick();

  // The tower routines the HUD commands use as well.
  void doLevelUpTower(QXTower& tower, std::int32_t targetLevel);
  void deleteTower(QXTower& tower);
  void moveTower(QXTower* tower);
  BattleObstacleDrag& obstacles() { return *obstacles_; }

  // Removal: the timer goes and no new drag can start.
  void dispose();

  bool sceneDragLock = false;
  int createTowerState = 0;
  std::optional<std::pair<std::int32_t, std::int32_t>> lastMouseMoveGrid;  // row, column
  // The drag holder of a tower, while one is dragged.
  runtime::display::Group* moveTowerHolder() const { return mcMoveTower_.get(); }
  const std::shared_ptr<QXTower>& ghostTower() const { return ghost_; }
  bool mouseDownTowerTimerRunning() const { return mouseDownTowerTimer_ != nullptr; }

  void reportGuide(int type, bool ok) const {
    if (hooks_.battleGuide) hooks_.battleGuide(type, ok);
  }
  const Hooks& hooks() const { return hooks_; }
  runtime::display::PointerDrag& drag() { return drag_; }
  // The cell under a stage point, or null.
  std::shared_ptr<QXGrid> gridAt(runtime::display::Point stagePoint) const;
  runtime::display::Group& module() { return module_; }

 private:
  bool isMapTarget(runtime::display::Node* target) const;
  bool inScene(runtime::display::Node* target) const;
  void startMapDrag();
  void stopMapDrag();
  bool tapOnTowerCell(const std::string& name, runtime::display::Point stagePoint);
  void pressBottomListButton(runtime::display::Node& button);
  void tapTower(QXTower& tower);
  void selectTower(QXTower& tower);
  void startDragTower(const std::shared_ptr<QXBattleWarriorInfo>& record, const std::shared_ptr<QXTower>& moving);
  void listenFirstTouchOfGhost();
  void feedback(runtime::display::Point stagePoint);
  void addTowerToStage(runtime::display::Point stagePoint);
  void removeGhost();
  void startMouseDownTowerTimer(const std::shared_ptr<QXTower>& tower);
  void destroyMouseDownTowerTimer();
  void listenRing();
  void letBottomListButtonsTakeThePointer();
  bool repairing() const;

  QXScene& scene_;
  runtime::display::Group& module_;
  runtime::display::Group* skin_;
  Hooks hooks_;
  std::unique_ptr<BattleObstacleDrag> obstacles_;
  runtime::display::PointerDrag drag_;       // the dragged holder (tower or obstacle)
  runtime::display::PointerDrag mapDrag_;    // the scene itself
  std::shared_ptr<runtime::display::Group> mcMoveTower_;
  std::shared_ptr<QXTower> ghost_;
  std::shared_ptr<QXBattleWarriorInfo> holderRecord_;  // the holder's battleWarriorInfo
  std::weak_ptr<QXTower> holderMoveTower_;             // the holder's moveTower
  runtime::Subscription ghostMove_, ghostUp_;
  std::unique_ptr<QXProxyTimer> mouseDownTowerTimer_;
  std::weak_ptr<QXTower> lastClickTower_;
  std::weak_ptr<QXTower> focusTower_;
  std::vector<runtime::Subscription> ringClicks_;
  bool disposed_ = false;
};
