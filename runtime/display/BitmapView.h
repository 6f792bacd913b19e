#pragma once
#include "runtime/display/Node.h"
#include "runtime/display/Pixmap.h"

namespace runtime::display {

// Shows a shared picture at the node's origin. Like a shape, it takes no
// input itself; its whole box counts for the pointer.
class BitmapView : public Node {
 public:
  explicit BitmapView(PixmapHandle pixmap = nullptr, bool smoothing = false)
      : pixmap_(std::move(pixmap)), smoothing_(smoothing) {}

  const PixmapHandle& pixmap() const { return pixmap_; }
  void setPixmap(PixmapHandle pixmap) { pixmap_ = std::move(pixmap); }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v) { smoothing_ = v; }

 protected:
  std::optional<Rect> contentRect() const override {
    if (!pixmap_) return std::nullopt;
    return Rect{0, 0, static_cast<double>(pixmap_->width()), static_cast<double>(pixmap_->height())};
  }

 private:
  PixmapHandle pixmap_;
  bool smoothing_;
};

}  // namespace runtime::display
