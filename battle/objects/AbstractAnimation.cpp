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

void AbstractAnimation::restartPlayer() {
  clipMap_ = nullptr;
  frameSlots_.clear();
  currentName_.clear();
  currentClip_ = defaultClip_ = nullptr;
  currentSlot_ = -1;
  currentIndex_ = 0;
  clipShown_ = false;
  named_ = false;
  drawnName_.clear();
  nameSerial_ = 0;
  shown_ = {};
  appliedFlip_ = TYPE_NONE;
  appliedWidth_ = 0;
  mirrorFits_ = false;
  pictureOffset_ = {};
  drawnSerial_ = ~0u;
  type_ = TYPE_NONE;
  drawLock_ = true;
  frameScale_ = 0;
  scaleShown_ = true;
  initedSprite_ = false;
  smoothing_ = QXSession::BITMAP_SMOOTHING();
  boxWidth_ = boxHeight_ = -1;
  // The picture as buildPicture leaves it.
  auto& sprite = *picture().sprite;
  sprite.graphics().clear();
  sprite.setPosition(0, 0);
  sprite.setScaleX(1);
  picture_.pixels->setSmoothing(smoothing_);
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
  // A slot for each clip, so playing a clip for the first time files its slot in place.
  if (frameSlots_.capacity() < clipMap_->size()) frameSlots_.reserve(clipMap_->size());
  for (FrameSlot& slot : frameSlots_) slot.clip = nullptr;
  defaultClip_ = findClip(DEFAULT_NAME);
  selectClip();
}

void AbstractAnimation::selectClip() {
  // A name was played, so it has the current slot.
  currentClip_ = named_ ? clipOf(frameSlots_[static_cast<std::size_t>(currentSlot_)]) : nullptr;
  if (currentClip_ != shown_.clip) clipShown_ = false;
}

std::shared_ptr<BitmapClip> AbstractAnimation::findClip(std::string_view name) const {
  if (!clipMap_) return nullptr;
  auto it = clipMap_->find(name);
  return it == clipMap_->end() ? nullptr : it->second;
}

std::shared_ptr<BitmapClip> AbstractAnimation::getMovie(std::string_view name) const { return findClip(nameOr(name)); }

AbstractAnimation::FrameSlot* AbstractAnimation::findSlot(std::string_view name) {
  for (FrameSlot& slot : frameSlots_)
    if (slot.name == name) return &slot;
  return nullptr;
}

AbstractAnimation::FrameSlot& AbstractAnimation::fileSlot(const std::string& name, int index) {
  return frameSlots_.emplace_back(FrameSlot{name, index, nullptr});
}

void AbstractAnimation::makeCurrent(const FrameSlot& slot) {
  const int at = static_cast<int>(&slot - frameSlots_.data());
  if (at == currentSlot_) return;
  if (currentSlot_ >= 0) frameSlots_[static_cast<std::size_t>(currentSlot_)].index = currentIndex_;
  currentSlot_ = at;
  currentIndex_ = slot.index;
}

const std::shared_ptr<BitmapClip>& AbstractAnimation::clipOf(FrameSlot& slot) {
  if (!slot.clip || slot.clip->disposed()) slot.clip = findClip(slot.name);
  return slot.clip;
}

void AbstractAnimation::playFrame(const std::string& name, int flip, int start) {
  // Most calls repeat the current name, which only releases the draw.
  if (!named_ || currentName_ != name) [[unlikely]]
    enterName(name, start);
  type_ = flip;
  drawLock_ = false;
}

// Apart from playFrame, so that a repeated name costs only its comparison.
void AbstractAnimation::enterName(const std::string& name, int start) {
  FrameSlot* slot = findSlot(name);
  const bool filed = slot != nullptr;
  if (!filed) slot = &fileSlot(name, 0);
  if (start > 0) {
    if (const auto& clip = clipOf(*slot)) start = std::min(start, clip->totalFrames() - 1);
  }
  if (!filed) {
    slot->index = start;
  } else if (named_) {
    indexOf(*slot) = start;  // switching to another clip restarts it at start
  }
  currentName_ = name;
  named_ = !currentName_.empty();
  makeCurrent(*slot);
  ++nameSerial_;
  selectClip();
}

void AbstractAnimation::playAinmation() {
  if (drawLock_) return;
  const int index = drawCurrentFrame();
  if (index < 0) return;  // drawn once the clip is there
  if (drawnSerial_ != nameSerial_) {
    drawnName_ = currentName_;
    drawnSerial_ = nameSerial_;
  }
  enterFrameFun(drawnName_, index);
  // The slot and clip current after the frame's action (which may switch
  // them; to a name without a clip, whose slot keeps the start it was given).
  if (currentClip_ != nullptr) currentIndex_ = index + 1 >= currentClip_->totalFrames() ? 0 : index + 1;
  drawLock_ = true;
}

void AbstractAnimation::showCurrentFrame() { (void)drawCurrentFrame(); }

void AbstractAnimation::setPictureOffset(runtime::display::Point offset) {
  pictureOffset_ = offset;
  if (appliedFlip_ == TYPE_NONE && picture_.sprite) picture_.sprite->setPosition(offset.x, offset.y);
}

// Inline: the body of every tick of every object.
inline int AbstractAnimation::drawCurrentFrame() {
  if (currentClip_ == nullptr) {
    selectClip();
    if (currentClip_ == nullptr) return -1;
  }
  BitmapClip& clip = *currentClip_;
  if (!clipShown_) showClip(clip);
  const int index = std::clamp(currentIndex_, 0, clip.totalFrames() - 1);
  // The view looks the record up from here when it is drawn, and the label is read from here.
  shown_.index = clip.disposed() ? -1 : index;
  if (!scaleShown_) [[unlikely]] {
    shown_.scale = frameScale_;
    scaleShown_ = true;
  }
  if (type_ != appliedFlip_ || (type_ == FLIP_TYPE_HORIZONTAL && !mirrorFits_)) applyFlip(clip);
  return index;
}

void AbstractAnimation::showClip(BitmapClip& clip) {
  const Picture& inner = picture();
  if (!initedSprite_ || boxWidth_ != clip.width() || boxHeight_ != clip.height()) {
    initedSprite_ = true;
    boxWidth_ = clip.width();
    boxHeight_ = clip.height();
    auto& g = inner.sprite->graphics();
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, boxWidth_, boxHeight_);
    g.endFill();
  }
  if (shown_.clip != currentClip_) shown_.clip = currentClip_;
  if (smoothing_) inner.pixels->setSmoothing(true);
  mirrorFits_ = appliedWidth_ == clip.width();
  clipShown_ = true;
}

void AbstractAnimation::applyFlip(const BitmapClip& clip) {
  // The inner container is ours alone: move it only when the mirroring changes.
  runtime::display::Group& sprite = *picture().sprite;
  if (type_ == TYPE_NONE && appliedFlip_ != TYPE_NONE) {
    sprite.setPosition(pictureOffset_.x, pictureOffset_.y);
    sprite.setScaleX(1);
    appliedFlip_ = TYPE_NONE;
  } else if (type_ == FLIP_TYPE_HORIZONTAL && (appliedFlip_ != FLIP_TYPE_HORIZONTAL || appliedWidth_ != clip.width())) {
    sprite.setPosition(clip.width(), 0);
    sprite.setScaleX(-1);
    appliedFlip_ = FLIP_TYPE_HORIZONTAL;
    appliedWidth_ = clip.width();
    mirrorFits_ = true;
  }
}

int AbstractAnimation::getFrame(std::string_view name) const {
  if (currentSlot_ >= 0 && name == currentName_) return currentIndex_;  // the playing clip's own slot
  const FrameSlot* slot = findSlot(name);
  return slot == nullptr ? 0 : indexOf(*slot);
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
  if (FrameSlot* slot = findSlot(nameOr(name))) indexOf(*slot) = 0;
}

void AbstractAnimation::setFrame(const std::string& name, int index) {
  FrameSlot* slot = findSlot(name);
  if (slot == nullptr) slot = &fileSlot(name, 0);
  indexOf(*slot) = index;
  if (name == currentName_) makeCurrent(*slot);
}

void AbstractAnimation::resetAllFrame() {
  for (FrameSlot& slot : frameSlots_) slot.index = 0;
  currentIndex_ = 0;
}

bool AbstractAnimation::isLastFrame(std::string_view name) const {
  const std::string_view n = nameOr(name);
  // The playing clip, compared once (see getFrame and getTotalFrame).
  if (currentSlot_ >= 0 && currentClip_ && !currentClip_->disposed() && n == currentName_)
    return currentIndex_ >= currentClip_->totalFrames() - 1;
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
