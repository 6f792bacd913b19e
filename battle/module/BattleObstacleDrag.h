#pragma once
// The obstacle gestures of a battle field: dragging a ghost obstacle from the
// top bar's "mc_obstacle" onto a road (with several obstacles left the ghost
// stays on the pointer for the next drop), removing a placed one, and the
// tollgate's preset stones ("btn_stone", the row's stone_coordinate of
// "row,col;row,col"). Offline each becomes an obstacle operation of the scene
// (at the next tick); in a team battle the leader sends CREATE_OBSTACLE and
// the owner REMOVE_OBSTACLE, and the scene queues the server's echo. Only the
// leader of a team battle drags obstacles or sets stones. The obstacle count
// falls when the operation runs, not when it is asked for.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "runtime/Subscription.h"
#include "runtime/display/Geometry.h"

namespace runtime::display {
class Group;
class Node;
}  // namespace runtime::display
class BattleFieldGestures;
class QXGrid;
class QXObstacle;
class QXScene;

class BattleObstacleDrag {
 public:
  static constexpr const char* HOLDER = "mcMoveObstacle";
  static constexpr int CREATE_OBSTACLE = 11011;
  static constexpr int REMOVE_OBSTACLE = 11014;

  BattleObstacleDrag(QXScene& scene, BattleFieldGestures& gestures);
  ~BattleObstacleDrag();

  // A press or click on "mc_obstacle".
  void startDrag(runtime::display::Point stagePoint);
  void feedback(runtime::display::Point stagePoint);
  // A release or click on the holder (`addObstacleToStage`).
  void drop(runtime::display::Point stagePoint);
  // "mc_removeObstacle": the selected obstacle, during the obstacle time only.
  void clickRemoveButton(runtime::display::Node& button);
  // The obstacle removal on its cell (the delete button skips the time test).
  void removeObstacle(const QXGrid& cell);
  // "btn_stone": every preset stone of the tollgate row.
  void setPresetStones();
  void listenStoneButton(runtime::display::Group* skin);
  void dispose();

  runtime::display::Group* holder() const { return holder_.get(); }

 private:
  bool mayStartDrag() const;
  void endDrag();
  void addAt(std::int32_t row, std::int32_t col, bool reportGuide);

  QXScene& scene_;
  BattleFieldGestures& gestures_;
  std::shared_ptr<runtime::display::Group> holder_;
  std::shared_ptr<QXObstacle> ghost_;
  std::optional<std::pair<std::int32_t, std::int32_t>> lastGrid_;
  runtime::Subscription stoneClick_;
};
