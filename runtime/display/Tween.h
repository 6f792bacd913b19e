#pragma once
// Moves a node's x, y, alpha and scale to new values over a time, on the stage's
// frame event, and calls its completion function once at the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/Subscription.h"

namespace runtime::display {

class Node;
class Stage;

namespace ease {
double linear(double t);
double quadOut(double t);  // the default: fast start, gentle stop
double quadIn(double t);
double quadInOut(double t);
double cubicIn(double t);  // speeding up
double backOut(double t);  // overshoots a little, then settles
double elasticOut(double t);  // overshoots and springs back a few times
}  // namespace ease

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Ease = double (*)(double);
  struct Props {
    std::optional<double> x{}, y{}, alpha{}, scaleX{}, scaleY{};
  };

  // Starts at the stage's current frame time. The tween keeps itself alive
  // until it completes or is killed; the node is not kept alive by it (a
  // node that goes away ends the tween without completion).
  static std::shared_ptr<Tween> to(Stage& stage, const std::shared_ptr<Node>& target, double durationMs, Props props,
                                   std::function<void()> onComplete = {}, Ease easing = ease::quadOut);

  // Stops where it stands; the completion function is not called.
  void kill();
  bool active() const { return static_cast<bool>(frame_); }

 private:
  Tween() = default;
  void step(std::int64_t nowMs);

  std::weak_ptr<Node> target_;
  std::int64_t startMs_ = 0;
  double durationMs_ = 0;
  Ease easing_ = ease::quadOut;
  double fromX_ = 0, fromY_ = 0, fromAlpha_ = 1, fromScaleX_ = 1, fromScaleY_ = 1;
  Props to_;
  std::function<void()> onComplete_;
  Subscription frame_;
};

}  // namespace runtime::display
