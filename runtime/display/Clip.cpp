/*
 * Moves a clip between frames by comparing its present children with the placements of the wanted
 * frame. The jumps and the per-frame advance all go through showFrame, which matches children to
 * instances by timelineId_; children with a negative id do not belong to the timeline and are left
 * in place. Playing is a subscription to EnterFrame that stop() drops.
 */
#include "runtime/display/Clip.h"

#include <algorithm>
#include <stdexcept>

namespace runtime::display {

Clip::Clip(std::shared_ptr<const ClipDef> def) : def_(std::move(def)) {
  if (!def_) throw std::invalid_argument("Clip: no definition");
  // frame_ is still 0 here, so this is not taken for the current frame, and the removal pass is
  // skipped.
  showFrame(1);
}

void Clip::gotoAndStop(int frame) {
  stop();
  showFrame(std::clamp(frame, 1, def_->totalFrames()));
}

bool Clip::gotoAndStop(std::string_view label) {
  const int frame = def_->frameOfLabel(label);
  if (frame == 0) return false;
  gotoAndStop(frame);
  return true;
}

void Clip::play() {
  if (playing_) return;
  playing_ = true;
  frames_ = on(EventType::EnterFrame, [this](Event&) { advance(); });
}

void Clip::stop() {
  playing_ = false;
  frames_.reset();
}

void Clip::gotoAndPlay(int frame) {
  // The frame is set first because play() returns at once when the clip is already playing.
  showFrame(std::clamp(frame, 1, def_->totalFrames()));
  play();
}

bool Clip::gotoAndPlay(std::string_view label) {
  const int frame = def_->frameOfLabel(label);
  if (frame == 0) return false;
  gotoAndPlay(frame);
  return true;
}

void Clip::advance() {
  if (def_->totalFrames() > 1) showFrame(frame_ >= def_->totalFrames() ? 1 : frame_ + 1);
}

void Clip::showFrame(int frame) {
  if (frame == frame_) return;
  const int from = frame_;
  frame_ = frame;
  const auto& placements = def_->placements(frame);
  const auto& instances = def_->instances();

  auto onNewFrame = [&](int id) {
    return std::any_of(placements.begin(), placements.end(),
                       [&](const Placement& p) { return instances[p.instance].id == id; });
  };
  // Instances that end: taken away first, as the old frame's leftovers.
  if (from != 0) {
    // Runs from the top down, so a removal does not shift the indexes still to be visited.
    for (std::size_t i = numChildren(); i-- > 0;) {
      Node* child = childAt(i);
      if (child != nullptr && child->timelineId_ >= 0 && !onNewFrame(child->timelineId_)) removeChild(*child);
    }
  }
  // Then every placement of the new frame in depth order: continuing ones
  // stay, new ones go just above the previous timeline instance.
  // Held, not pointed at: a listener of the insertions may drop nodes.
  std::shared_ptr<Node> previous;
  for (const Placement& p : placements) {
    const InstanceDef& def = instances[p.instance];
    std::shared_ptr<Node> node;
    for (const auto& child : children()) {
      if (child->timelineId_ == def.id) {
        node = child;
        break;
      }
    }
    if (!node) {
      node = def.factory ? def.factory->create() : nullptr;
      if (!node) continue;
      node->setName(def.name);
      node->timelineId_ = def.id;
      node->scripted_ = false;  // what the factory set is not code's doing
      std::size_t at = 0;
      // A listener may have removed the previous node, hence the parent check. Without a usable
      // one, the new node goes below the lowest timeline child, or to index 0 if there is none.
      if (previous && previous->parent() == this) {
        at = static_cast<std::size_t>(childIndex(*previous) + 1);
      } else {
        for (std::size_t i = 0; i < numChildren(); ++i) {
          if (childAt(i)->timelineId_ >= 0) {
            at = i;
            break;
          }
        }
      }
      insertChild(node, std::min(at, numChildren()));
    } else if (node->scripted_) {
      // An instance marked as scripted keeps its own transform and serves only as the depth anchor
      // for the next placement.
      previous = std::move(node);
      continue;
    }
    node->x_ = p.x;
    node->y_ = p.y;
    node->scaleX_ = p.scaleX;
    node->scaleY_ = p.scaleY;
    node->rotation_ = p.rotation;
    node->alpha_ = p.alpha;
    node->placed();
    previous = std::move(node);
  }
}

void stopClips(Node& root) {
  if (auto* clip = dynamic_cast<Clip*>(&root)) clip->stop();
  // Groups that are not clips are walked too, since clips may lie below them.
  if (Group* group = root.asGroup()) {
    for (const auto& child : group->children()) stopClips(*child);
  }
}

}  // namespace runtime::display
