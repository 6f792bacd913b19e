/*
 * Plays one named clip at a time on the shared timer and keeps its gravity point on a fixed spot.
 * Switching clips leaves the timer, changes the name and joins again, which also repositions the
 * figure. The end of a skill clip only raises a flag in enterFrameFun; the following update acts
 * on it before drawing.
 */
#include "battle/objects/QXPrincess.h"

#include "core/LOGGER.h"
#include "core/QXProxyTimerManager.h"
#include "enum/KeyPointNames.h"

QXPrincess::QXPrincess(std::int32_t assetId, double x, double y) : sourceID_(assetId) {
  locatePoint = {x, y};
  setClipMap(BitmapClipManager::instance()->createManyByDefinition(SOURCE_NAME_PRINCESS + std::to_string(assetId)));
}

QXPrincess::~QXPrincess() { QXProxyTimerManager::defaultInstance().removeTask(*this); }

void QXPrincess::play() {
  // The flag keeps the figure from being registered twice, but a repeated call still repositions
  // it.
  if (!played_) {
    QXProxyTimerManager::defaultInstance().addTask(*this);
    played_ = true;
  }
  place();
}

void QXPrincess::place() {
  // With locatePoint (100, 200) and gravity (30, 80) the figure goes to (70, 120).
  const auto gravity = getGravityPoint(false);
  setPosition(locatePoint.x - gravity.x, locatePoint.y - gravity.y);
}

void QXPrincess::stop() {
  if (!played_) return;
  QXProxyTimerManager::defaultInstance().removeTask(*this);
  played_ = false;
}

void QXPrincess::switchTo(const std::string& name) {
  stop();
  movieName_ = name;
  play();
}

void QXPrincess::update(int tick) {
  if (backToStand_) {
    backToStand_ = false;
    movieName_ = ANIMATION_NAME_STAND;
    resetFrame(ANIMATION_NAME_STAND);
    place();
  }
  playFrame(movieName_, TYPE_NONE);
  QXSceneObject::update(tick);
}

void QXPrincess::enterFrameFun(const std::string& name, int index) {
  if (name == ANIMATION_NAME_STAND) return;
  auto clip = getMovie(name);
  // After the skill clip's last frame the figure stands again from the next tick.
  if (clip && index >= clip->totalFrames() - 1) {
    backToStand_ = true;
    // Rewinds the skill clip so that its next use starts from the beginning.
    resetFrame(name);
  }
}

// The reference returned points at a member that a later call overwrites; copy the value to keep
// it.
const runtime::display::Point& QXPrincess::getGravityPoint(bool global) {
  BitmapClip* clip = currentMovie();
  if (!clip || !clip->hasPoint(KeyPointNames::POINT_NAME_GRAVITY_POINT)) {
    LOGGER_ERROR("[QXPrincess.getGravityPoint] no gravity point in ", clip ? clip->source() : movieName_);
    if (global) return standGlobalGravity_;
    standGravity_ = clip ? clip->getPoint(KeyPointNames::POINT_NAME_GRAVITY_POINT) : runtime::display::Point{};
    return standGravity_;
  }
  standGravity_ = clip->getPoint(KeyPointNames::POINT_NAME_GRAVITY_POINT, TYPE_NONE);
  standGlobalGravity_ = {standGravity_.x + x(), standGravity_.y + y()};
  return global ? standGlobalGravity_ : standGravity_;
}
