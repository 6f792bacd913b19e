#include "battle/objects/AbstractAnimation.h"

#include <algorithm>

#include "core/QXSession.h"

AbstractAnimation::AbstractAnimation()
    : sprite_(std::make_shared<runtime::display::Group>()),
      pixels_(std::make_shared<runtime::display::BitmapView>(nullptr, QXSession::BITMAP_SMOOTHING())),
      clipMap_(std::make_shared<BitmapClipManager::Bucket>()),
      smoothing_(QXSession::BITMAP_SMOOTHING()) {
  sprite_->setMouseEnabled(false);
  sprite_->setMouseChildren(false);
  sprite_->addChild(pixels_);
  addChild(sprite_);
}

void AbstractAnimation::addBitmapMovie(const std::string& name, std::shared_ptr<BitmapClip> clip) {
  // The dictionary may be a cache bucket: change a copy, never the cache.
  auto copy = std::make_shared<BitmapClipManager::Bucket>(*clipMap_);
  (*copy)[std::string(nameOr(name))] = std::move(clip);
  setClipMap(std::move(copy));
}

void AbstractAnimation::setClipMap(BitmapClipManager::BucketHandle clips) {
  clipMap_ = clips ? std::move(clips) : std::make_shared<BitmapClipManager::Bucket>();
  currentClip_ = currentName_.empty() ? nullptr : findClip(currentName_);
}

BitmapClip* AbstractAnimation::findClip(std::string_view name) const {
  auto it = clipMap_->find(name);
  return it == clipMap_->end() ? nullptr : it->second.get();
}

std::shared_ptr<BitmapClip> AbstractAnimation::getMovie(std::string_view name) const {
  auto it = clipMap_->find(nameOr(name));
  return it == clipMap_->end() ? nullptr : it->second;
}

void AbstractAnimation::playFrame(const std::string& name, int flip, int start) {
  const bool same = !currentName_.empty() && currentName_ == name;
  if (!same) {
    if (start > 0) {
      if (BitmapClip* clip = findClip(name)) start = std::min(start, clip->totalFrames() - 1);
    }
    auto [it, fresh] = currentFrameMap_.try_emplace(name, start);
    // Switching to another clip restarts it at start.
    if (!fresh && !currentName_.empty()) it->second = start;
    currentName_ = name;
    currentIndex_ = &it->second;
    currentClip_ = findClip(name);
  }
  type_ = flip;
  drawLock_ = false;
}

void AbstractAnimation::update(int) { playAinmation(); }

void AbstractAnimation::playAinmation() {
  if (drawLock_) return;
  if (currentClip_ == nullptr) {
    currentClip_ = currentName_.empty() ? nullptr : findClip(currentName_);
    if (currentClip_ == nullptr) return;  // drawn once the clip is there
  }
  BitmapClip& clip = *currentClip_;
  if (!initedSprite_ || boxWidth_ != clip.width() || boxHeight_ != clip.height()) {
    initedSprite_ = true;
    boxWidth_ = clip.width();
    boxHeight_ = clip.height();
    auto& g = sprite_->graphics();
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, boxWidth_, boxHeight_);
    g.endFill();
  }
  int* slot = currentIndex_;
  const int index = std::clamp(*slot, 0, clip.totalFrames() - 1);
  const std::shared_ptr<FrameBitmapData>& frame = clip.getBitmapData(index, true, frameScale_);
  pixels_->setName(frame->frameName());
  if (type_ == TYPE_NONE) {
    sprite_->setPosition(0, 0);
    sprite_->setScaleX(1);
  } else if (type_ == FLIP_TYPE_HORIZONTAL) {
    sprite_->setPosition(clip.width(), 0);
    sprite_->setScaleX(-1);
  }
  const std::shared_ptr<FrameBitmapData>& shown = getBitmapData(frame);
  if (shown != shown_) {
    shown_ = shown;
    pixels_->setSource(shown);
    if (smoothing_) pixels_->setSmoothing(true);
  }
  const int total = clip.totalFrames();
  const std::string drawn = currentName_;
  enterFrameFun(drawn, index);
  *slot = index + 1 >= total ? 0 : index + 1;
  drawLock_ = true;
}

int AbstractAnimation::getFrame(std::string_view name) const {
  auto it = currentFrameMap_.find(name);
  return it == currentFrameMap_.end() ? 0 : it->second;
}

int AbstractAnimation::getTotalFrame(std::string_view name) const {
  BitmapClip* clip = findClip(name);
  return clip ? clip->totalFrames() : 0;
}

int AbstractAnimation::getAnimationLength(std::string_view name) const { return getTotalFrame(nameOr(name)); }

void AbstractAnimation::resetFrame(std::string_view name) {
  auto it = currentFrameMap_.find(nameOr(name));
  if (it != currentFrameMap_.end()) it->second = 0;
}

void AbstractAnimation::setFrame(const std::string& name, int index) {
  int& slot = currentFrameMap_.try_emplace(name, 0).first->second;
  slot = index;
  if (name == currentName_) currentIndex_ = &slot;
}

void AbstractAnimation::resetAllFrame() {
  for (auto& [name, index] : currentFrameMap_) index = 0;
}

bool AbstractAnimation::isLastFrame(std::string_view name) const {
  const std::string_view n = nameOr(name);
  return getFrame(n) >= getTotalFrame(n) - 1;
}

int AbstractAnimation::getFrameIndex(std::string_view name, std::string_view label) const {
  BitmapClip* clip = findClip(name);
  return clip ? clip->getFrameIndex(label) : 0;
}

std::optional<runtime::display::Rect> AbstractAnimation::getAnimationRect(std::string_view name) const {
  BitmapClip* clip = findClip(nameOr(name));
  if (!clip) return std::nullopt;
  return runtime::display::Rect{0, 0, clip->width(), clip->height()};
}

void AbstractAnimation::locatAnimation(runtime::display::Point point, std::string_view name, double dx, double dy) {
  const auto rect = getAnimationRect(name);
  if (!rect) return;
  setPosition(point.x - rect->width / 2 + dx, point.y - rect->height / 2 + dy);
}

runtime::display::PixmapHandle AbstractAnimation::getCurrentBitmapData() const {
  return shown_ ? shown_->getBitmapData() : nullptr;
}

void AbstractAnimation::dispose() { QXSprite::dispose(); }
