/*
 * The constructor drops whatever would be out of range, so that lookups and Clip can index frames
 * and instances without further checks. Labels are kept in two maps, one for each direction,
 * filled together so that they agree.
 */
#include "runtime/display/ClipDef.h"

#include <algorithm>

namespace runtime::display {

ClipDef::ClipDef(std::vector<InstanceDef> instances, std::vector<std::vector<Placement>> frames,
                 std::map<std::string, int, std::less<>> labels, std::shared_ptr<const ClipMeta> meta)
    : instances_(std::move(instances)), frames_(std::move(frames)), meta_(std::move(meta)) {
  // One empty frame keeps the range 1..N valid for clamp().
  if (frames_.empty()) frames_.emplace_back();
  for (auto& frame : frames_) {
    std::erase_if(frame, [this](const Placement& p) { return p.instance >= instances_.size(); });
  }
  for (auto& [label, frame] : labels) {
    // Labels come in the map's sorted order: with "attack" and "idle" both on frame 3, "attack"
    // stays and frameOfLabel("idle") gives 0.
    if (frame < 1 || frame > totalFrames()) continue;
    // One label per frame: the first one given for the frame wins.
    if (labelByFrame_.emplace(frame, label).second) labels_.emplace(label, frame);
  }
}

int ClipDef::clamp(int frame) const { return std::clamp(frame, 1, totalFrames()); }

const std::vector<Placement>& ClipDef::placements(int frame) const {
  return frames_[static_cast<std::size_t>(clamp(frame) - 1)];
}

int ClipDef::frameOfLabel(std::string_view label) const {
  auto it = labels_.find(label);
  return it == labels_.end() ? 0 : it->second;
}

std::string_view ClipDef::labelOn(int frame) const {
  auto it = labelByFrame_.find(frame);
  return it == labelByFrame_.end() ? std::string_view{} : std::string_view(it->second);
}

std::string_view ClipDef::labelAtOrBefore(int frame) const {
  // Finds the first label after the frame, then steps back: with labels on 1 and 10, frame 7 gives
  // the one on 1.
  auto it = labelByFrame_.upper_bound(frame);
  if (it == labelByFrame_.begin()) return {};
  return std::prev(it)->second;
}

}  // namespace runtime::display
