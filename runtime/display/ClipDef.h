#pragma once
// The immutable timeline of a clip: frames 1..N, frame labels, and on every
// frame the instances placed on it (bottom first), each by instance id with
// its name, what it is made from and its transform on that frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/ClipMeta.h"

namespace runtime::display {

class Node;

class NodeFactory {
 public:
  virtual ~NodeFactory() = default;
  virtual std::shared_ptr<Node> create() const = 0;
};

struct InstanceDef {
  int id = 0;
  std::string name;
  std::shared_ptr<const NodeFactory> factory;
};

struct Placement {
  std::size_t instance = 0;  // index into the clip's instances
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

class ClipDef {
 public:
  // `frames` holds one placement list per frame (at least one frame). Labels
  // outside 1..N and placements of unknown instances are dropped.
  ClipDef(std::vector<InstanceDef> instances, std::vector<std::vector<Placement>> frames,
          std::map<std::string, int, std::less<>> labels = {}, std::shared_ptr<const ClipMeta> meta = nullptr);

  int totalFrames() const { return static_cast<int>(frames_.size()); }
  const std::vector<InstanceDef>& instances() const { return instances_; }
  // Frame numbers are 1-based and clamped to the range.
  const std::vector<Placement>& placements(int frame) const;
  // 0 when no frame carries the label.
  int frameOfLabel(std::string_view label) const;
  // The label on exactly this frame, or empty.
  std::string_view labelOn(int frame) const;
  // The nearest label at or before this frame, or empty.
  std::string_view labelAtOrBefore(int frame) const;
  const std::map<std::string, int, std::less<>>& labels() const { return labels_; }
  // The box and markers as the bundle declared them; null when it did not.
  const std::shared_ptr<const ClipMeta>& meta() const { return meta_; }

 private:
  int clamp(int frame) const;
  std::vector<InstanceDef> instances_;
  std::vector<std::vector<Placement>> frames_;
  std::map<std::string, int, std::less<>> labels_;
  std::map<int, std::string> labelByFrame_;
  std::shared_ptr<const ClipMeta> meta_;
};

}  // namespace runtime::display
