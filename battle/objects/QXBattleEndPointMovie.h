#pragma once
// The living figure on the road's end: loops "idle", "breath" or "knee"
// (the scene picks one as the lives run out; a switch shows from the next
// tick, the new clip from its first frame), always on the battle clock,
// mirrored to face the end cell: in the end cell's row when its column is
// greater, in another row when its row is smaller. Keeps "SceneObject".
#include <memory>
#include <string>

#include "battle/objects/QXDecorator.h"
#include "templates/QXGridTemplate.h"

class QXBattleEndPointMovie final : public QXDecorator {
 public:
  QXBattleEndPointMovie(const std::string& sourceID, std::shared_ptr<const QXGridTemplate> currentGrid,
                        std::shared_ptr<const QXGridTemplate> battleEndGrid);

  // 1 (mirrored) or 0, from the two cells' rows and columns.
  static int flipFor(int row, int col, int endRow, int endCol);

  void update(int tick) override;
  void playIdle() { currentMovieName = "idle"; }
  void playBreath() { currentMovieName = "breath"; }
  void playKnee() { currentMovieName = "knee"; }
  int currentFlipType() const { return currentFlipType_; }

  std::string currentMovieName = "idle";

 private:
  std::shared_ptr<const QXGridTemplate> currentGrid_, battleEndGrid_;
  int currentFlipType_ = 0;
};
