#pragma once
#include "runtime/display/Node.h"
#include "runtime/display/Pixmap.h"

namespace runtime::display {

// A picture made only when something draws it: the bitmap cache's frames
// are rasterised by the renderer's first draw, never by the code that picks
// them, so that a run without a renderer draws nothing at all.
class PictureSource {
 public:
  struct Placed {
    PixmapHandle pixmap;  // null: nothing to show
    Rect rect;            // where the picture lies in the view's coordinates
  };
  virtual ~PictureSource() = default;
  // Makes the picture when it is still missing.
  virtual Placed resolve() = 0;
};

// Shows a shared picture at the node's origin. Like a shape, it takes no
// input itself; its whole box counts for the pointer.
class BitmapView : public Node {
 public:
  explicit BitmapView(PixmapHandle pixmap = nullptr, bool smoothing = false)
      : pixmap_(std::move(pixmap)), smoothing_(smoothing) {}

  const PixmapHandle& pixmap() const { return pixmap_; }
  void setPixmap(PixmapHandle pixmap) { pixmap_ = std::move(pixmap); }
  // A source replaces the plain picture while it is set.
  const std::shared_ptr<PictureSource>& source() const { return source_; }
  void setSource(std::shared_ptr<PictureSource> source) { source_ = std::move(source); }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v) { smoothing_ = v; }

 protected:
  std::optional<Rect> contentRect() const override {
    if (!pixmap_) return std::nullopt;
    return Rect{0, 0, static_cast<double>(pixmap_->width()), static_cast<double>(pixmap_->height())};
  }

 private:
  PixmapHandle pixmap_;
  std::shared_ptr<PictureSource> source_;
  bool smoothing_;
};

}  // namespace runtime::display
