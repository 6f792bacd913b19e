/*
 * Picks a facing once at construction, then replays the chosen clip each tick. The play methods in
 * the header just change a name, which update passes on to playFrame.
 */
#include "battle/objects/QXBattleEndPointMovie.h"

#include "core/QXProxyTimerManager.h"

// With the end cell at row 3, column 5, a figure at row 3, column 6 gives 1, and one at row 4
// gives 0.
int QXBattleEndPointMovie::flipFor(int row, int col, int endRow, int endCol) {
  if (row == endRow) return col > endCol ? 1 : 0;
  return row < endRow ? 1 : 0;
}

QXBattleEndPointMovie::QXBattleEndPointMovie(const std::string& sourceID,
                                             std::shared_ptr<const QXGridTemplate> currentGrid,
                                             std::shared_ptr<const QXGridTemplate> battleEndGrid)
    : QXDecorator(sourceID, NoInitialize{}), currentGrid_(std::move(currentGrid)), battleEndGrid_(std::move(battleEndGrid)) {
  if (currentGrid_ && battleEndGrid_)
    currentFlipType_ = flipFor(currentGrid_->row(), currentGrid_->col(), battleEndGrid_->row(), battleEndGrid_->col());
  // The clips must be in place before a frame is played or measured below.
  setClipMap(BitmapClipManager::instance()->createManyByDefinition(sourceID));
  mouseEnabled(false);
  setMouseChildren(false);
  playFrame(currentMovieName, currentFlipType_);
  playAinmation();
  auto clip = getMovie(currentMovieName);
  computeOffset(clip ? clip->width() : 0, clip ? clip->height() : 0);
  QXProxyTimerManager::defaultInstance().addTask(*this);
}

void QXBattleEndPointMovie::update(int tick) {
  playFrame(currentMovieName, currentFlipType_);
  QXSceneObject::update(tick);
}
