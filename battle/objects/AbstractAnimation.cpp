#include "battle/objects/AbstractAnimation.h"

#include <algorithm>

#include "core/QXSession.h"
#include "runtime/RecyclingAllocator.h"

AbstractAnimation::AbstractAnimation() : smoothing_(QXSession::BITMAP_SMOOTHING()) {}

AbstractAnimation::~AbstractAnimation() {
  // A view held past the player keeps showing the frame it showed.
  if (picture_.shown) {
    picture_.shown->kept = std::move(shown_);
    picture_.shown->player = nullptr;
  }
}

void AbstractAnimation::buildPicture() {
  // Every bullet and effect makes one: their blocks are recycled.
  picture_.sprite = runtime::makeRecycledShared<runtime::display::Group>();
  picture_.pixels = runtime::makeRecycledShared<runtime::display::BitmapView>(nullptr, smoothing_);
  picture_.shown = runtime::makeRecycledShared<ShownFrame>();
  picture_.shown->player = this;
  // Shown from the start: it shows nothing until the first draw picks a frame,
  // and a draw need not look at the view.
  picture_.pixels->setSource(picture_.shown);
  auto& sprite = *picture_.sprite;
  sprite.setMouseEnabled(false);
  sprite.setMouseChildren(false);
  sprite.setPosition(pictureOffset_.x, pictureOffset_.y);  // nothing is mirrored before the first draw
  sprite.addChild(picture_.pixels);
  addChildAt(picture_.sprite, 0);
}

runtime::display::PictureSource::Placed AbstractAnimation::ShownFrame::resolve() {
  FrameBitmapData* frame = current();
  return frame != nullptr ? frame->resolve() : Placed{};
}

FrameBitmapData* AbstractAnimation::getCurrentFrame() const { return shown_.current(); }

void AbstractAnimation::addBitmapMovie(const std::string& name, std::shared_ptr<BitmapClip> clip) {
  // The dictionary may be a cache bucket: change a copy, never the cache.
  auto copy = clipMap_ ? std::make_shared<BitmapClipManager::Bucket>(*clipMap_)
                       : std::make_shared<BitmapClipManager::Bucket>();
  (*copy)[std::string(nameOr(name))] = std::move(clip);
  setClipMap(std::move(copy));
}

void AbstractAnimation::setClipMap(BitmapClipManager::BucketHandle clips) {
  clipMap_ = clips ? std::move(clips) : std::make_shared<BitmapClipManager::Bucket>();
  defaultClip_ = findClip(DEFAULT_NAME);
  selectClip();
}

void AbstractAnimation::selectClip() { currentClip_ = currentName_.empty() ? nullptr : findClip(currentName_); }

std::shared_ptr<BitmapClip> AbstractAnimation::findClip(std::string_view name) const {
  if (!clipMap_) return nullptr;
  auto it = clipMap_->find(name);
  return it == clipMap_->end() ? nullptr : it->second;
}

std::shared_ptr<BitmapClip> AbstractAnimation::getMovie(std::string_view name) const { return findClip(nameOr(name)); }

void AbstractAnimation::playFrame(const std::string& name, int flip, int start) {
  const bool same = !currentName_.empty() && currentName_ == name;
  if (!same) {
    if (start > 0) {
      if (auto clip = findClip(name)) start = std::min(start, clip->totalFrames() - 1);
    }
    auto [it, fresh] = currentFrameMap_.try_emplace(name, start);
    // Switching to another clip restarts it at start.
    if (!fresh && !currentName_.empty()) it->second = start;
    currentName_ = name;
    currentIndex_ = &it->second;
    ++nameSerial_;
    selectClip();
  }
  type_ = flip;
  drawLock_ = false;
}

void AbstractAnimation::update(int) { playAinmation(); }

void AbstractAnimation::playAinmation() {
  if (drawLock_) return;
  const int index = drawCurrentFrame();
  if (index < 0) return;  // drawn once the clip is there
  if (drawnSerial_ != nameSerial_) {
    drawnName_ = currentName_;
    drawnSerial_ = nameSerial_;
  }
  enterFrameFun(drawnName_, index);
  int* slot = currentIndex_;
  *slot = index + 1 >= currentClip_->totalFrames() ? 0 : index + 1;
  drawLock_ = true;
}

void AbstractAnimation::showCurrentFrame() { (void)drawCurrentFrame(); }

void AbstractAnimation::setPictureOffset(runtime::display::Point offset) {
  pictureOffset_ = offset;
  if (appliedFlip_ == TYPE_NONE && picture_.sprite) picture_.sprite->setPosition(offset.x, offset.y);
}

int AbstractAnimation::drawCurrentFrame() {
  if (currentClip_ == nullptr) {
    selectClip();
    if (currentClip_ == nullptr) return -1;
  }
  BitmapClip& clip = *currentClip_;
  const Picture& inner = picture();
  runtime::display::Group& sprite = *inner.sprite;
  runtime::display::BitmapView& pixels = *inner.pixels;
  if (!initedSprite_ || boxWidth_ != clip.width() || boxHeight_ != clip.height()) {
    initedSprite_ = true;
    boxWidth_ = clip.width();
    boxHeight_ = clip.height();
    auto& g = sprite.graphics();
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, boxWidth_, boxHeight_);
    g.endFill();
  }
  int* slot = currentIndex_;
  const int index = std::clamp(*slot, 0, clip.totalFrames() - 1);
  const std::shared_ptr<FrameBitmapData>& frame = clip.getBitmapData(index, true, frameScale_);
  const std::string& label = frame->frameName();
  if (!label.empty() || !drawnLabel_.empty()) drawnLabel_.assign(label);
  // The inner container is ours alone: move it only when the mirroring changes.
  if (type_ == TYPE_NONE && appliedFlip_ != TYPE_NONE) {
    sprite.setPosition(pictureOffset_.x, pictureOffset_.y);
    sprite.setScaleX(1);
    appliedFlip_ = TYPE_NONE;
  } else if (type_ == FLIP_TYPE_HORIZONTAL && (appliedFlip_ != FLIP_TYPE_HORIZONTAL || appliedWidth_ != clip.width())) {
    sprite.setPosition(clip.width(), 0);
    sprite.setScaleX(-1);
    appliedFlip_ = FLIP_TYPE_HORIZONTAL;
    appliedWidth_ = clip.width();
  }
  // The view reads the record from here when it is drawn.
  if (frame.get() != shown_.record || currentClip_ != shown_.clip) {
    shown_.record = frame.get();
    if (shown_.clip != currentClip_) shown_.clip = currentClip_;
    if (smoothing_) pixels.setSmoothing(true);
  }
  return index;
}

int AbstractAnimation::getFrame(std::string_view name) const {
  if (currentIndex_ != nullptr && name == currentName_) return *currentIndex_;  // the playing clip's own slot
  auto it = currentFrameMap_.find(name);
  return it == currentFrameMap_.end() ? 0 : it->second;
}

int AbstractAnimation::getTotalFrame(std::string_view name) const {
  // The playing clip answers without a lookup: a clip leaves a dictionary only
  // disposed (or with a new dictionary, which selects the clip again).
  if (currentClip_ && !currentClip_->disposed() && name == currentName_) return currentClip_->totalFrames();
  auto clip = findClip(name);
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
  auto clip = findClip(name);
  return clip ? clip->getFrameIndex(label) : 0;
}

std::optional<runtime::display::Rect> AbstractAnimation::getAnimationRect(std::string_view name) const {
  auto clip = findClip(nameOr(name));
  if (!clip) return std::nullopt;
  return runtime::display::Rect{0, 0, clip->width(), clip->height()};
}

void AbstractAnimation::locatAnimation(runtime::display::Point point, std::string_view name, double dx, double dy) {
  const auto rect = getAnimationRect(name);
  if (!rect) return;
  setPosition(point.x - rect->width / 2 + dx, point.y - rect->height / 2 + dy);
}

runtime::display::PixmapHandle AbstractAnimation::getCurrentBitmapData() const {
  FrameBitmapData* frame = getCurrentFrame();
  return frame != nullptr ? frame->getBitmapData() : nullptr;
}

void AbstractAnimation::dispose() { QXSprite::dispose(); }
