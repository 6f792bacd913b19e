/*
 * Cuts a strip into separate pixmaps and swaps them on a loop timer. The frame list is either
 * empty or holds TOTAL_FRAME entries, which is what lets tick() index it by remainder.
 */
#include "features/adventure/screens/PrincessBitmapClip.h"

#include "runtime/Loop.h"
#include "runtime/Timer.h"
#include "runtime/numbers.h"

using runtime::display::Pixmap;
using runtime::display::PixmapHandle;

namespace {
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
}

PrincessBitmapClip::PrincessBitmapClip(runtime::Loop& loop, PixmapHandle strip) : loop_(loop) {
  if (strip) setStrip(strip);
}

// The timer callback captures this, so the ticking must end before the object goes.
PrincessBitmapClip::~PrincessBitmapClip() { stop(); }

void PrincessBitmapClip::setStrip(const PixmapHandle& strip) {
  frames_.clear();
  if (!strip || !strip->decoded()) {
    setPixmap(nullptr);
    return;
  }
  const int height = strip->height();
  // A strip 808 wide gives 808 / 8 - 1 = 100, so frame 7 covers columns 700-799 and the last 8 go
  // unused. A strip of 8 pixels or fewer leaves no width and gives no frames.
  const int width = runtime::cutInt32(strip->width() / static_cast<double>(TOTAL_FRAME) - 1);
  if (width <= 0 || height <= 0) {
    setPixmap(nullptr);
    return;
  }
  const std::vector<std::uint32_t>& from = strip->pixels();
  for (int i = 0; i < TOTAL_FRAME; ++i) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaqueWhite);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int sx = i * width + x;
        if (sx >= strip->width()) break;
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            from[static_cast<std::size_t>(y) * static_cast<std::size_t>(strip->width()) + static_cast<std::size_t>(sx)];
      }
    auto frame = std::make_shared<Pixmap>(width, height);
    frame->setPixels(std::move(pixels));
    frames_.push_back(std::move(frame));
  }
  setPixmap(frames_.front());
}

void PrincessBitmapClip::play() {
  // Drops a running timer and sets n_ back to 0, so a second play() restarts the loop instead of
  // ticking twice.
  stop();
  timer_ = std::make_unique<runtime::Timer>(loop_, FRAME_MS);
  ticks_ = timer_->onTimer([this] { tick(); });
  timer_->start();
}

void PrincessBitmapClip::tick() {
  if (!frames_.empty()) setPixmap(frames_[static_cast<std::size_t>(n_ % TOTAL_FRAME)]);
  ++n_;
}

void PrincessBitmapClip::stop() {
  ticks_.reset();
  if (timer_) {
    timer_->stop();
    // stop() may run inside the timer's own event.
    loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(timer_)));
  }
  n_ = 0;
}

void PrincessBitmapClip::disponse() {
  for (const PixmapHandle& frame : frames_) frame->release();
  frames_.clear();
}
