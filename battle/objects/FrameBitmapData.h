#pragma once
// One frame of a rasterised clip: its index, label and display scale, which
// are known at once from the clip's data, and its picture, which is made only
// when something draws it (the renderer through `resolve`, or a caller that
// asks for the picture or its measured size). A made picture is cropped to
// its opaque part once (`compress`); `locateX`, `locateY` say where it lies in
// the clip's box and, like the display size, read times `scale` when it is
// above 0. After its clip is disposed a record makes nothing any more.
#include <string>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Pixmap.h"

class BitmapClip;

class FrameBitmapData final : public runtime::display::PictureSource {
 public:
  // A record that already holds its picture.
  FrameBitmapData(runtime::display::PixmapHandle bitmap, std::string label, int index);
  // A record whose picture `owner` makes on first use.
  FrameBitmapData(BitmapClip* owner, std::string label, int index, double scale);

  // Crops the held picture to its opaque part (alpha below 0x20 counts as
  // nothing); an empty frame becomes a transparent 1 x 1 at (0, 0). Once.
  void compress();
  // The picture, made first when missing; null after disposal.
  runtime::display::PixmapHandle getBitmapData();
  bool hasPicture() const { return bitmap_ != nullptr; }
  // The held picture as it stands (null while not made).
  const runtime::display::PixmapHandle& picture() const { return bitmap_; }
  bool cropped() const { return cropped_; }
  // Releases the picture and forgets the clip.
  void dispose();

  double scale() const { return scale_; }
  void setScale(double s) { scale_ = s; bitmapWidth_ = bitmapHeight_ = 0; }
  const std::string& frameName() const { return frameName_; }
  void setFrameName(std::string name) { frameName_ = std::move(name); }
  int frameIndex() const { return frameIndex_; }
  void setFrameIndex(int i) { frameIndex_ = i; }
  // Size of the held picture (makes it when missing).
  int width();
  int height();
  double bitmapWidth();
  double bitmapHeight();
  double locateX();
  double locateY();
  void setLocateX(double v) { locateX_ = v; }
  void setLocateY(double v) { locateY_ = v; }

  // The picture where the clip's box puts it; made when missing.
  Placed resolve() override;

  // Used by the clip that makes the picture.
  void setPicture(runtime::display::PixmapHandle bitmap, bool cropped, double locateX, double locateY);
  // Shows the same picture as `other`, at the same place.
  void sharePicture(const FrameBitmapData& other) { setPicture(other.bitmap_, other.cropped_, other.locateX_, other.locateY_); }
  void detach() { owner_ = nullptr; }

 private:
  void ensurePicture();

  BitmapClip* owner_ = nullptr;
  runtime::display::PixmapHandle bitmap_;
  std::string frameName_;
  int frameIndex_ = 0;
  double scale_ = 0;
  double bitmapWidth_ = 0, bitmapHeight_ = 0;
  double locateX_ = 0, locateY_ = 0;
  bool cropped_ = false;
};
