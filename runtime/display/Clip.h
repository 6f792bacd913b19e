#pragma once
// A container that shows one frame of its timeline. Going to a frame keeps
// the instances that continue there (with whatever code set on them), makes
// the new ones (stopped at their frame 1) and removes the ones that end.
//
// A clip is made stopped. Once played it advances one frame per stage frame
// while it is on a stage (after the last frame comes the first), until
// stop() or gotoAndStop(). The battle's players never play their clips: they
// step them on the battle's tick clock.
#include <memory>
#include <string_view>

#include "runtime/display/ClipDef.h"
#include "runtime/Subscription.h"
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
  void play();
  void stop();
  void gotoAndPlay(int frame);
  bool gotoAndPlay(std::string_view label);
  bool isPlaying() const { return playing_; }

 private:
  void showFrame(int frame);
  void advance();
  std::shared_ptr<const ClipDef> def_;
  int frame_ = 0;
  bool playing_ = false;
  Subscription frames_;
};

// Stops the clip and every clip below it (the loaded-movie rule).
void stopClips(Node& root);

}  // namespace runtime::display
