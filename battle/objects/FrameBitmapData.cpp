/*
 * Holds one frame's picture with its offset and display size, and asks the owning clip for the
 * picture when a getter first needs it. The display size is cached with 0 meaning not yet
 * computed, so a change of picture or scale sets it back to 0.
 */
#include "battle/objects/FrameBitmapData.h"

#include "battle/objects/BitmapClip.h"
#include "runtime/render/PixmapOps.h"

FrameBitmapData::FrameBitmapData(runtime::display::PixmapHandle bitmap, std::string label, int index)
    : bitmap_(std::move(bitmap)), frameName_(std::move(label)), frameIndex_(index) {}

FrameBitmapData::FrameBitmapData(BitmapClip* owner, std::string label, int index, double scale)
    : owner_(owner), frameName_(std::move(label)), frameIndex_(index), scale_(scale) {}

void FrameBitmapData::ensurePicture() {
  if (!bitmap_ && owner_ != nullptr) owner_->makePicture(*this, true);
}

void FrameBitmapData::compress() {
  ensurePicture();
  // A second crop would measure its offset from the already cropped picture and lose the frame's
  // place in the clip's box.
  if (cropped_ || !bitmap_) return;
  cropped_ = true;
  // Runs before the crop, or faint edge pixels would widen the rectangle: alpha 0x1F is dropped,
  // 0x20 stays.
  runtime::render::thresholdAlphaBelow(*bitmap_, 0x20);
  const runtime::render::Cropped crop = runtime::render::cropToOpaque(*bitmap_);
  bitmap_ = crop.pixmap;
  locateX_ = crop.rect.x;
  locateY_ = crop.rect.y;
  bitmapWidth_ = bitmapHeight_ = 0;
}

runtime::display::PixmapHandle FrameBitmapData::getBitmapData() {
  ensurePicture();
  return bitmap_;
}

void FrameBitmapData::dispose() {
  // Drops this record's handle without calling release() on the picture, because sharePicture()
  // lets several records hold the same one.
  if (bitmap_) bitmap_.reset();
  owner_ = nullptr;
}

int FrameBitmapData::width() {
  ensurePicture();
  return bitmap_ ? bitmap_->width() : 0;
}

int FrameBitmapData::height() {
  ensurePicture();
  return bitmap_ ? bitmap_->height() : 0;
}

double FrameBitmapData::bitmapWidth() {
  // A picture 50 wide reads 100 at scale 2 and 50 at scale 0.
  if (bitmapWidth_ == 0) bitmapWidth_ = scale_ > 0 ? width() * scale_ : width();
  return bitmapWidth_;
}

double FrameBitmapData::bitmapHeight() {
  if (bitmapHeight_ == 0) bitmapHeight_ = scale_ > 0 ? height() * scale_ : height();
  return bitmapHeight_;
}

double FrameBitmapData::locateX() {
  ensurePicture();
  return scale_ > 0 ? locateX_ * scale_ : locateX_;
}

double FrameBitmapData::locateY() {
  ensurePicture();
  return scale_ > 0 ? locateY_ * scale_ : locateY_;
}

FrameBitmapData::Placed FrameBitmapData::resolve() {
  ensurePicture();
  if (!bitmap_) return {};
  return {bitmap_, {locateX(), locateY(), bitmapWidth(), bitmapHeight()}};
}

void FrameBitmapData::setPicture(runtime::display::PixmapHandle bitmap, bool cropped, double locateX,
                                 double locateY) {
  bitmap_ = std::move(bitmap);
  cropped_ = cropped;
  locateX_ = locateX;
  locateY_ = locateY;
  bitmapWidth_ = bitmapHeight_ = 0;
}
