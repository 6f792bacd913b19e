/*
 * Shows its clip once on creation and derives from the clip's size the point that stands on the
 * ground; a clip of several frames also joins the default clock, whose ticks then drive update().
 */
#include "battle/objects/QXDecorator.h"

#include "battle/scene/QXGrid.h"
#include "core/QXProxyTimerManager.h"

QXDecorator::QXDecorator(const std::string& sourceID) : sourceID_(sourceID) { initialize(sourceID); }

QXDecorator::~QXDecorator() { QXProxyTimerManager::defaultInstance().removeTask(*this); }

void QXDecorator::initialize(const std::string& sourceID) {
  setName(DECORATOR_NAME);
  auto clip = BitmapClipManager::instance()->createByDefinition(sourceID);
  addBitmapMovie(DEFAULT_NAME, clip);
  mouseEnabled(false);
  setMouseChildren(false);
  playFrame(DEFAULT_NAME);
  playAinmation();
  // Without a clip both offsets come out as 0.
  computeOffset(clip ? clip->width() : 0, clip ? clip->height() : 0);
  if (clip && clip->totalFrames() > 1) QXProxyTimerManager::defaultInstance().addTask(*this);
}

void QXDecorator::computeOffset(double width, double height) {
  offsetX = width / 2;
  offsetY = height - width / QXGrid::GRID_WIDTH / 2 * QXGrid::GRID_HEIGHT;
}

void QXDecorator::update(int tick) {
  playFrame(DEFAULT_NAME);
  QXSceneObject::update(tick);
}

const runtime::display::Point& QXDecorator::getGravityPoint(bool /*global*/) {
  // The caller gets a reference to this member, which the next call overwrites.
  gravityOut_ = {x() + offsetX, y() + offsetY};
  return gravityOut_;
}
