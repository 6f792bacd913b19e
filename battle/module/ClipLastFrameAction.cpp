#include "battle/module/ClipLastFrameAction.h"

#include "runtime/display/Event.h"

void ClipLastFrameAction::play(runtime::display::Clip& clip, std::string_view label, std::function<void()> action) {
  watch_.reset();
  if (!clip.gotoAndPlay(label)) clip.gotoAndPlay(1);
  // Added after the clip's own frame listener, so it sees the frame just shown.
  watch_ = clip.on(runtime::display::EventType::EnterFrame, [this, &clip, action = std::move(action)](auto&) {
    if (clip.currentFrame() < clip.totalFrames()) return;
    // The listener goes with the handle: keep the action past its own removal.
    const std::function<void()> act = action;
    watch_.reset();
    act();
  });
}
