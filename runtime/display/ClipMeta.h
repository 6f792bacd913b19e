#pragma once
// What battle timing reads of a clip without drawing it: the box of its
// frame 1 and where its named marker children ("mc_gravityPoint", ...) stand
// on every frame, plain and mirrored inside the box. Bundles carry it in
// their manifests; a clip whose manifest lacks it gets it measured from its
// timeline (geometry only, never pixels). Immutable once made.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Geometry.h"

namespace runtime::display {

class ClipDef;

// A marker's position over a run of frames (1-based, inclusive).
struct KeyPointSpan {
  int from = 1;
  int to = 1;
  double x = 0;
  double y = 0;
  double mirroredX = 0;  // box width - x
  friend bool operator==(const KeyPointSpan&, const KeyPointSpan&) = default;
};

// Markers are the named children whose names start with this.
inline constexpr std::string_view kKeyPointPrefix = "mc_";

struct ClipMeta {
  double width = 0;   // measured size of frame 1
  double height = 0;
  std::map<std::string, std::vector<KeyPointSpan>, std::less<>> points;  // spans in frame order

  // The marker on that frame: flip 0 plain, 1 mirrored; any other flip and
  // a frame without the marker give nullopt.
  std::optional<Point> pointOn(std::string_view name, int frame, int flip) const;
  // The marker on frame 1, else on the first frame that carries it.
  std::optional<Point> firstPoint(std::string_view name, int flip) const;
  bool hasPoint(std::string_view name) const { return points.find(name) != points.end(); }

  // Measures a timeline: the bounds of frame 1 in the clip's own coordinates
  // and every marker placement. Makes display nodes, draws nothing.
  static ClipMeta measure(const std::shared_ptr<const ClipDef>& def);
};

}  // namespace runtime::display
