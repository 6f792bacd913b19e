#include "battle/objects/BaseAnimation.h"

#include "core/QXProxyTimerManager.h"

BaseAnimation::BaseAnimation(std::shared_ptr<BitmapClip> clip) : clip_(std::move(clip)) {
  // Without a clip (most buffs) the dictionary stays empty: nothing to look up.
  if (clip_) addBitmapMovie(DEFAULT_NAME, clip_);
}

BaseAnimation::~BaseAnimation() {
  if (clock_ != nullptr) clock_->removeTask(*this);
}

bool BaseAnimation::isPlaying() const { return playing_ && clock_ != nullptr && clock_->hasTask(*this); }

void BaseAnimation::play(bool once, int flip, QXProxyTimerManager* clock) {
  if (isPlaying()) return;
  once_ = once;
  clock_ = clock != nullptr ? clock : &QXProxyTimerManager::defaultInstance();
  clock_->addTask(*this);
  flip_ = flip;
  playing_ = true;
  update(clock_->getCurrentTick());
}

void BaseAnimation::stop() {
  // Forgets the clock too: a stopped animation released later (after the
  // battle's clocks are gone) must not reach back to its clock.
  if (clock_ != nullptr) clock_->removeTask(*this);
  clock_ = nullptr;
  playing_ = false;
}

void BaseAnimation::gotoLastFrame() {
  if (clip_) setFrame(DEFAULT_NAME, clip_->totalFrames() - 1);
}

void BaseAnimation::addFrameScript(int frame, Callback script) {
  scriptFrame_ = frame;
  frameScript_ = std::move(script);
}

void BaseAnimation::addLastFrameScript(Callback script) {
  addFrameScript(clip_ ? clip_->totalFrames() : 0, std::move(script));
}

const runtime::display::Point& BaseAnimation::getGravityPoint(bool global) {
  if (!clip_ || !clip_->hasPoint("mc_gravityPoint")) return QXSprite::getGravityPoint(global);
  const runtime::display::Point local = clip_->getPoint("mc_gravityPoint", TYPE_NONE);
  if (!global) return keep(gravity_, local);
  return keep(globalGravity_, {x() + local.x, y() + local.y});
}

void BaseAnimation::update(int tick) {
  // Its one clip stays current: no name to compare on every tick.
  if (selectedSerial_ != nameSerial() || !replayCurrent(flip_)) {
    playFrame(DEFAULT_NAME, flip_);
    selectedSerial_ = nameSerial();
  }
  AbstractAnimation::update(tick);
}

void BaseAnimation::enterFrameFun(const std::string&, int index) {
  if (enterFrame_) {
    Callback keepAlive = enterFrame_;  // the callback may replace itself
    keepAlive(*this);
  }
  if (frameScript_ && index == scriptFrame_ - 1) {
    Callback keepAlive = frameScript_;
    keepAlive(*this);
  }
  if (once_ && clip_ && index >= clip_->totalFrames() - 1) stop();
}

void BaseAnimation::dispose() {
  AbstractAnimation::dispose();
  stop();
  frameScript_ = nullptr;
  enterFrame_ = nullptr;
}
