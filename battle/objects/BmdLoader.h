#pragma once
// A pooled holder that shows a picture inside a placeholder clip of a skin,
// fitted into the placeholder's box: never enlarged, scaled down keeping its
// shape, centred across and standing on the bottom edge. A holder that leaves
// the stage joins the pool (oldest first) and is reused by the next `load`;
// `disposeMovie` empties a placeholder and drops its holders for good.
// A placeholder carrying the property "uiLoader" is left alone.
#include <memory>

#include "runtime/Subscription.h"
#include "runtime/display/BitmapView.h"
#include "runtime/display/Group.h"

class BmdLoader final : public runtime::display::Group {
 public:
  // Shows the picture in the placeholder (an empty box for null).
  static void load(runtime::display::Group& placeholder, runtime::display::PixmapHandle picture);
  static void disposeMovie(runtime::display::Group& placeholder);
  // Holders waiting for reuse, oldest first.
  static std::size_t poolSize();

  const runtime::display::PixmapHandle& bmd() const { return picture_; }
  void setBmd(runtime::display::PixmapHandle picture);
  const std::shared_ptr<runtime::display::BitmapView>& view() const { return view_; }

 private:
  void putInto(runtime::display::Group& placeholder);
  void fit(double boxWidth, double boxHeight);
  void drop();

  std::shared_ptr<runtime::display::BitmapView> view_;
  runtime::display::PixmapHandle picture_;
  runtime::Subscription removed_;
};
