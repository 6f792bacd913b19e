#pragma once
// A clip whose frames are cut from a pre-drawn strip picture instead of
// drawn from vector art: `frames` cells side by side (the frame-info row of
// the clip id, 8 without one), each shown for two frame indexes, at a pitch
// of one cell width = strip width / frames - 1. The source vector clip still
// gives the key points. A cell is cut (and cropped) when it is first drawn;
// the strip is let go once every cell has been cut, so a cell asked for out
// of order is always there to cut.
#include "battle/objects/BitmapClip.h"
#include "runtime/display/Pixmap.h"

class OptimizedBitmapClip final : public BitmapClip {
 public:
  static constexpr int TICKS_PER_CELL = 2;
  static constexpr int DEFAULT_FRAMES = 8;

  // `frames` below 1 reads the frame-info table.
  OptimizedBitmapClip(std::string id, runtime::display::PixmapHandle strip,
                      std::shared_ptr<runtime::display::Clip> source, int frames = 0);

  const runtime::display::PixmapHandle& bmpdata() const { return strip_; }
  int frames() const { return frames_; }

  // Frames 2c and 2c + 1 share the record of cell c.
  const std::shared_ptr<FrameBitmapData>& getBitmapData(int index, bool compression = true, double scale = 0) override;
  // Total frames - 1 whatever the label (1 when there are at most 1).
  int getFrameIndex(std::string_view label) const override;
  void makePicture(FrameBitmapData& record, bool crop) override;
  void dispose() override;

  // The cells of the frame-info row of `id`, 8 without one.
  static int framesOf(const std::string& id);

 private:
  runtime::display::PixmapHandle strip_;
  int frames_;
  std::vector<std::shared_ptr<FrameBitmapData>> cells_;
  int cellsCut_ = 0;
};
