#pragma once
// A bitmap that plays an eight-frame strip in a loop (the chapter's princess
// on the chapter award control). Assigning a strip of width W cuts it once
// into eight frames W / 8 - 1 pixels wide (frame i starts at i times that
// width: the strips are drawn for it) and shows frame 0; play() shows frame
// n mod 8 every 150 ms from n = 0; stop() ends the ticking and keeps the
// frame on show; disponse() frees the frames. A strip whose pixels are not
// decoded gives no frames.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/display/BitmapView.h"

namespace runtime {
class Loop;
class Timer;
}  // namespace runtime

class PrincessBitmapClip : public runtime::display::BitmapView {
 public:
  static constexpr int TOTAL_FRAME = 8;
  static constexpr double FRAME_MS = 1200.0 / TOTAL_FRAME;

  explicit PrincessBitmapClip(runtime::Loop& loop, runtime::display::PixmapHandle strip = nullptr);
  ~PrincessBitmapClip() override;

  void setStrip(const runtime::display::PixmapHandle& strip);
  void play();
  void stop();
  void disponse();

  const std::vector<runtime::display::PixmapHandle>& frames() const { return frames_; }

 private:
  void tick();

  runtime::Loop& loop_;
  std::vector<runtime::display::PixmapHandle> frames_;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription ticks_;
  int n_ = 0;
};
