#pragma once
// A container that shows one frame of its timeline. It never plays by
// itself: code moves it from frame to frame. Going to a frame keeps the
// instances that continue there (with whatever code set on them), makes the
// new ones (stopped at their frame 1) and removes the ones that end.
#include <memory>
#include <string_view>

#include "runtime/display/ClipDef.h"
#include "runtime/display/Group.h"

namespace runtime::display {

class Clip : public Group {
 public:
  explicit Clip(std::shared_ptr<const ClipDef> def);

  const std::shared_ptr<const ClipDef>& def() const { return def_; }
  int currentFrame() const { return frame_; }
  int totalFrames() const { return def_->totalFrames(); }
  // Label of exactly the current frame, or empty.
  std::string_view currentFrameLabel() const { return def_->labelOn(frame_); }
  // The nearest label at or before the current frame, or empty.
  std::string_view currentLabel() const { return def_->labelAtOrBefore(frame_); }
  int frameOfLabel(std::string_view label) const { return def_->frameOfLabel(label); }

  // Frame numbers are clamped to 1..N; an unknown label changes nothing and
  // answers false.
  void gotoAndStop(int frame);
  bool gotoAndStop(std::string_view label);
  void nextFrame() { gotoAndStop(frame_ + 1); }
  void prevFrame() { gotoAndStop(frame_ - 1); }
  // Clips never play on their own; kept so that "stop everything" reads plainly.
  void stop() {}
  bool isPlaying() const { return false; }

 private:
  void showFrame(int frame);
  std::shared_ptr<const ClipDef> def_;
  int frame_ = 0;
};

// Stops the clip and every clip below it (the loaded-movie rule).
void stopClips(Node& root);

}  // namespace runtime::display
