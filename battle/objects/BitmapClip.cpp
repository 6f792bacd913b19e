/*
 * Keeps one record slot and one label per frame, and fills in pictures later from the source clip.
 * getBitmapData makes a bare record; makePicture gives it pixels through drawFrame or shares those
 * of the frame before; stepCaching does both, one frame per timer tick. The constructor and
 * setShape fix the size, then refile what is derived from it, the key points and the gravity
 * reach. After dispose the records, timer and source are gone, but the frame count, size and
 * measured data can still be read.
 */
#include "battle/objects/BitmapClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "battle/objects/BitmapClipManager.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "enum/KeyPointNames.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"

using runtime::display::Point;

// The last two calls read width_, height_ and meta_, so they must stay after those are set. A null
// source leaves one frame without a label.
BitmapClip::BitmapClip(std::string id, std::shared_ptr<runtime::display::Clip> source)
    : id_(std::move(id)), sourceClip_(std::move(source)) {
  if (sourceClip_) {
    const auto& def = sourceClip_->def();
    meta_ = def->meta() ? *def->meta() : runtime::display::ClipMeta::measure(def);
    totalFrames_ = sourceClip_->totalFrames();
  }
  width_ = meta_.width;
  height_ = meta_.height;
  frameList_.resize(static_cast<std::size_t>(totalFrames_));
  labels_.resize(static_cast<std::size_t>(totalFrames_));
  if (sourceClip_)
    for (int i = 0; i < totalFrames_; ++i) labels_[static_cast<std::size_t>(i)] = sourceClip_->def()->labelOn(i + 1);
  noteGravityReach();
  fileKeyPoints();
}

// Rebuilds the list from nothing, because the mirrored points depend on width_: a changed size
// would leave old ones behind.
void BitmapClip::fileKeyPoints() {
  keyPoints_.clear();
  for (int flip : {TYPE_NONE, FLIP_TYPE_HORIZONTAL})
    for (const auto& [name, spans] : meta_.points)
      if (auto point = mirrored(meta_.firstPoint(name, TYPE_NONE), meta_.firstPoint(name, flip), flip))
        keyPoints_.push_back({flip, name, *point});
}

// The reach is shared by all clips and only grows. The middle of the box counts even when a point
// exists: a 101 by 60 box has its middle at (50, 30) and gives 50, and a gravity point at (80, 40)
// raises that to 80. Once infinite, it stays so.
void BitmapClip::noteGravityReach() {
  const auto name = KeyPointNames::POINT_NAME_GRAVITY_POINT;
  const auto reach = [](Point p) { return std::max(std::fabs(p.x), std::fabs(p.y)); };
  double far = reach({std::floor(runtime::cutInt32(width_) / 2.0), std::floor(runtime::cutInt32(height_) / 2.0)});
  for (int flip : {TYPE_NONE, FLIP_TYPE_HORIZONTAL})
    if (auto p = mirrored(meta_.firstPoint(name, TYPE_NONE), meta_.firstPoint(name, flip), flip))
      far = std::max(far, reach(*p));
  // A point off every scale leaves nothing to widen by: searches then test every object.
  gravityReach_ = std::isfinite(far) ? std::max(gravityReach_, far) : std::numeric_limits<double>::infinity();
}

BitmapClip::~BitmapClip() { dispose(); }

void BitmapClip::setShape(int totalFrames, double width, double height) {
  totalFrames_ = std::max(1, totalFrames);
  width_ = width;
  height_ = height;
  frameList_.assign(static_cast<std::size_t>(totalFrames_), nullptr);
  labels_.assign(static_cast<std::size_t>(totalFrames_), std::string());  // a strip's cells carry no labels
  noteGravityReach();
  fileKeyPoints();
}

// The result refers to a slot of frameList_, which dispose and setShape empty; a caller that
// outlasts either must copy the pointer, as the methods here do. The record gets a plain pointer
// to this clip.
const std::shared_ptr<FrameBitmapData>& BitmapClip::getBitmapData(int index, bool, double scale) {
  index = std::clamp(index, 0, totalFrames_ - 1);
  auto& record = frameList_[static_cast<std::size_t>(index)];
  if (!record) record = std::make_shared<FrameBitmapData>(this, frameLabel(index), index, scale);
  return record;
}

void BitmapClip::prepareCreateAllBitmapdata(bool compression, double scale) {
  const bool draw = BitmapClipManager::rasterising();
  for (int i = 0; i < totalFrames_; ++i) {
    auto record = getBitmapData(i, compression, scale);
    if (draw) record->compress();
  }
}

// Needs a source clip, which makePicture has checked. A scale of 2 turns a 200 by 100 box into a
// 100 by 50 picture drawn with k = 0.5; zero or less means full size.
runtime::display::PixmapHandle BitmapClip::drawFrame(int index, double scale) {
  QXGlobalFunction::showFrame(sourceClip_.get(), index + 1, true);
  // A box that measures below one pixel is still drawn, as 1 x 1.
  const double w = scale > 0 ? width_ / scale : width_;
  const double h = scale > 0 ? height_ / scale : height_;
  auto picture = runtime::render::createPixmap(std::max(1, runtime::cutInt32(w)), std::max(1, runtime::cutInt32(h)));
  const double k = scale > 0 ? 1 / scale : 1;
  runtime::render::Renderer().draw(*sourceClip_, *picture, runtime::display::Matrix{k, 0, 0, k, 0, 0},
                                   runtime::render::Quality::Low);
  return picture;
}

void BitmapClip::makePicture(FrameBitmapData& record, bool crop) {
  if (disposed_ || !sourceClip_ || record.hasPicture()) return;
  const int index = std::clamp(record.frameIndex(), 0, totalFrames_ - 1);
  const int step = totalFrames_ > 25 ? 2 : 1;
  // With 30 frames, 0, 2, up to 28 are drawn, and so is 29 as the last; 27 shares the picture of
  // 26. As index - 1 is then even, the call below goes no deeper than one level.
  if (index % step != 0 && index != totalFrames_ - 1) {
    // An odd frame of a long clip shows the frame before it.
    QXGlobalFunction::showFrame(sourceClip_.get(), index + 1, true);
    auto before = getBitmapData(index - 1, crop, record.scale());
    if (crop) {
      before->compress();
    } else {
      makePicture(*before, false);
    }
    record.sharePicture(*before);
    return;
  }
  record.setPicture(drawFrame(index, record.scale()), false, 0, 0);
  if (crop) record.compress();
}

void BitmapClip::cacheBitmapData(std::function<void()> completion, double scale) {
  if (cachingStarted_) {
    if (completion) completion();
    return;
  }
  cachingStarted_ = true;
  cachingScale_ = scale;
  cachingDone_ = std::move(completion);
  cachingTimer_ = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), 1, 0);
  std::weak_ptr<bool> alive = alive_;
  cachingTimer_->setOnTimer([this, alive](QXProxyTimer&) {
    // The order matters: expired() reads only the captured weak pointer, while disposed_ belongs
    // to a clip that may already be destroyed.
    if (alive.expired() || disposed_) return;  // the clip went: touch nothing
    stepCaching();
  });
  cachingTimer_->start();
}

void BitmapClip::stepCaching() {
  if (cachingIndex_ >= totalFrames_) {
    cachingTimer_->destroy();
    // Moved to a local first, so the function outlives its own call even if it disposes the clip,
    // which clears cachingDone_. For three frames, ticks one to three make the records and the
    // fourth comes here.
    auto done = std::move(cachingDone_);
    cachingDone_ = nullptr;
    if (done) done();
    return;
  }
  auto record = getBitmapData(cachingIndex_, false, cachingScale_);
  if (BitmapClipManager::rasterising()) makePicture(*record, false);
  ++cachingIndex_;
}

bool BitmapClip::hasFinishCacheBitmap() const { return frameList_.back() != nullptr; }

Point BitmapClip::getPoint(std::string_view name, int flip) {
  for (const KnownPoint& known : keyPoints_)
    if (known.flip == flip && known.name == name) return known.point;
  // Not filed: a disposed clip's, or none there.
  const auto point = mirrored(meta_.firstPoint(name, TYPE_NONE), meta_.firstPoint(name, flip), flip);
  if (!point) {
    runtime::trace(runtime::LogLevel::Warn, "[BitmapClip.getPoint]no key point " + std::string(name) + " (flip " +
                                                std::to_string(flip) + ") in " + id_ + ": the middle of the clip");
    return {std::floor(runtime::cutInt32(width_) / 2.0), std::floor(runtime::cutInt32(height_) / 2.0)};
  }
  return *point;
}

std::optional<Point> BitmapClip::getPointOnFrame(std::string_view name, int index, int flip) const {
  return mirrored(meta_.pointOn(name, index + 1, TYPE_NONE), meta_.pointOn(name, index + 1, flip), flip);
}

// In a strip 50 wide whose art measures 200, a plain x of 30 mirrors to 20. When the widths agree,
// or no plain point exists, the declared point is used as given.
std::optional<Point> BitmapClip::mirrored(std::optional<Point> plain, std::optional<Point> declared, int flip) const {
  // A strip clip's box is the strip's, not the art's: mirror inside that one.
  if (flip == FLIP_TYPE_HORIZONTAL && plain && width_ != meta_.width) return Point{width_ - plain->x, plain->y};
  return declared;
}

int BitmapClip::getFrameIndex(std::string_view label) const {
  return sourceClip_ ? sourceClip_->frameOfLabel(label) : 0;
}

std::size_t BitmapClip::heldBytes() const {
  std::set<const runtime::display::Pixmap*> seen;
  std::size_t bytes = 0;
  for (const auto& record : frameList_) {
    if (!record || !record->hasPicture()) continue;
    const auto& p = record->picture();
    // Frames that share a picture hold the same pointer, so the set counts it once: 100 by 50
    // pixels add 20000 bytes.
    if (seen.insert(p.get()).second) bytes += static_cast<std::size_t>(p->width()) * p->height() * 4;
  }
  return bytes;
}

// Runs once, as the flag is set first and the destructor calls it again. Resetting alive_ makes a
// pending timer callback return early.
void BitmapClip::dispose() {
  if (disposed_) return;
  disposed_ = true;
  alive_.reset();
  if (cachingTimer_) {
    cachingTimer_->destroy();
    cachingTimer_.reset();
  }
  cachingDone_ = nullptr;
  for (auto& record : frameList_) {
    if (record) record->dispose();
  }
  // The list keeps its length, so a clamped index still falls inside it after disposal.
  frameList_.assign(frameList_.size(), nullptr);
  if (sourceClip_) sourceClip_->removeChildren();
  sourceClip_.reset();
  keyPoints_.clear();
}
