#pragma once
// Plays a skin clip from a label and runs an action once when the clip shows
// its last frame (checked after the clip's own advance of each stage frame).
// The action runs at most once per play; cancel() or the end of the holder
// drops it. The clip must stay on the stage to advance, as any playing clip.
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"

class ClipLastFrameAction {
 public:
  // Plays `clip` from `label` (frame 1 when the label is unknown) and calls
  // `action` at its last frame. A second play replaces the first.
  void play(runtime::display::Clip& clip, std::string_view label, std::function<void()> action);
  void cancel() { watch_.reset(); }
  bool armed() const { return static_cast<bool>(watch_); }

 private:
  runtime::Subscription watch_;
};
