#pragma once
// A button of four state pictures. It shows up, over or down as the pointer
// enters, leaves and presses it (only while enabled) and takes the pointer
// where its hit picture (or, without one, its up picture) has shapes.
#include <memory>

#include "runtime/display/Node.h"

namespace runtime::display {

class Button : public Node {
 public:
  enum class State { Up, Over, Down };

  Button(std::shared_ptr<Node> up = nullptr, std::shared_ptr<Node> over = nullptr,
         std::shared_ptr<Node> down = nullptr, std::shared_ptr<Node> hitArea = nullptr)
      : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hitArea)) {}

  const std::shared_ptr<Node>& upState() const { return up_; }
  const std::shared_ptr<Node>& overState() const { return over_; }
  const std::shared_ptr<Node>& downState() const { return down_; }
  const std::shared_ptr<Node>& hitState() const { return hit_; }
  void setUpState(std::shared_ptr<Node> n) { up_ = std::move(n); }
  void setOverState(std::shared_ptr<Node> n) { over_ = std::move(n); }
  void setDownState(std::shared_ptr<Node> n) { down_ = std::move(n); }
  void setHitState(std::shared_ptr<Node> n) { hit_ = std::move(n); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  State state() const { return state_; }
  // The picture shown now (falls back to the up picture).
  const Node* shownState() const;

  bool interactive() const override { return true; }
  void pointerState(bool over, bool down) override;
  void gatherBounds(const Matrix& toSpace, BoundsBuilder& out) const override;
  bool shapeHit(Point local) const override;

 private:
  std::shared_ptr<Node> up_, over_, down_, hit_;
  bool enabled_ = true;
  State state_ = State::Up;
};

}  // namespace runtime::display
