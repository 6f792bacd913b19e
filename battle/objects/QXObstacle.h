#pragma once
// A stone a player drops on a road cell before the monsters start. It shows
// the first frame of "Obstacle" (never on a clock); its offset is that clip's
// gravity point, which the scene puts on the cell's centre. While it is
// dragged it shows a stand mark under it: frame 0 of "ObjectStandArea" for
// a cell that takes it, frame 1 for one that does not, always at the place
// computed from frame 0. The mark clip is the cache's, shared with towers.
// Selection: nothing once the scene spawns monsters; the owner (the local
// user) gets the remove button and makes it the scene's current selection;
// the delete button follows the selection whoever owns it. A click on it
// selects it. `dispose` clears the scene's selection of it.
#include <memory>
#include <string>

#include "battle/objects/QXSceneObject.h"
#include "runtime/Subscription.h"

class QXGrid;

class QXObstacle final : public QXSceneObject {
 public:
  static inline const std::string OBSTACLE_CLASS = "Obstacle";
  static inline const std::string STAND_AREA_CLASS = "ObjectStandArea";

  explicit QXObstacle(std::string userID);
  ~QXObstacle() override;

  const runtime::display::Point& getOffset();
  void showObstacleStandArea(bool ok);
  void select(bool on) override;
  std::shared_ptr<QXGrid> grid() const { return grid_.lock(); }
  void setGrid(const std::shared_ptr<QXGrid>& grid) { grid_ = grid; }
  const std::string& userID() const { return userID_; }
  const std::shared_ptr<runtime::display::BitmapView>& standArea() const { return obstacleStandArea_; }
  // The mark's frame shown (0 or 1), -1 before the first.
  int standAreaFrame() const { return standAreaFrame_; }

  void dispose() override;

  double offsetX = 0;
  double offsetY = 0;

 private:
  std::string userID_;
  std::shared_ptr<runtime::display::BitmapView> obstacleStandArea_;
  std::shared_ptr<BitmapClip> obstacleCreateMark_;
  runtime::display::Point offsetPoint_;
  std::weak_ptr<QXGrid> grid_;
  runtime::Subscription click_;
  int standAreaFrame_ = -1;
};
