/*
 * Answers where a marker stands from spans of frames, and builds those spans by walking a timeline
 * once in frame order.
 */
#include "runtime/display/ClipMeta.h"

#include "runtime/display/Clip.h"
#include "runtime/display/ClipDef.h"

namespace runtime::display {

namespace {
std::optional<Point> place(const KeyPointSpan& s, int flip) {
  if (flip == 0) return Point{s.x, s.y};
  if (flip == 1) return Point{s.mirroredX, s.y};
  return std::nullopt;
}
}  // namespace

std::optional<Point> ClipMeta::pointOn(std::string_view name, int frame, int flip) const {
  auto it = points.find(name);
  if (it == points.end()) return std::nullopt;
  for (const KeyPointSpan& s : it->second)
    if (frame >= s.from && frame <= s.to) return place(s, flip);
  return std::nullopt;
}

std::optional<Point> ClipMeta::firstPoint(std::string_view name, int flip) const {
  auto it = points.find(name);
  if (it == points.end() || it->second.empty()) return std::nullopt;
  // Relies on the spans being in frame order, so the front one is the earliest.
  return place(it->second.front(), flip);
}

ClipMeta ClipMeta::measure(const std::shared_ptr<const ClipDef>& def) {
  ClipMeta meta;
  if (!def) return meta;
  // A temporary clip stands on frame 1 once constructed. Its width must be known before the spans
  // are made, as they store the mirrored x: width 100 and x 30 give 70.
  Clip frameOne(def);
  const Rect box = frameOne.bounds(nullptr);
  meta.width = box.width;
  meta.height = box.height;
  const auto& instances = def->instances();
  for (int frame = 1; frame <= def->totalFrames(); ++frame) {
    for (const Placement& p : def->placements(frame)) {
      const std::string& name = instances[p.instance].name;
      if (!name.starts_with(kKeyPointPrefix)) continue;
      auto& spans = meta.points[name];
      // Extends the last span only if it ended on the previous frame at the same position. A
      // marker at one place on frames 1 to 4 and moved on 5 gives spans 1-4 and 5-5; a gap also
      // starts a new span.
      if (!spans.empty() && spans.back().to == frame - 1 && spans.back().x == p.x && spans.back().y == p.y) {
        spans.back().to = frame;
      } else {
        spans.push_back({frame, frame, p.x, p.y, meta.width - p.x});
      }
    }
  }
  return meta;
}

}  // namespace runtime::display
