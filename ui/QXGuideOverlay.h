#pragma once
// What the two guide overlays share: the skin "GuideArrow", loaded once the
// overlay is on the stage; an arrow clip with the frames "left", "right",
// "up", "down"; and a text bubble drawn over it. Arrow and bubble take no
// pointer input. A skin without the classes is logged and leaves no parts.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"
#include "ui/QXComponent.h"
#include "ui/QXGuideBubble.h"

class QXGuideOverlay : public QXComponent {
 public:
  static constexpr const char* SKIN_ID = "GuideArrow";

  runtime::display::Clip* arrow() const { return arrow_.get(); }
  const QXGuideBubble* bubble() const { return bubble_ ? &*bubble_ : nullptr; }

 protected:
  explicit QXGuideOverlay(std::string_view who);
  // Makes arrow and bubble of those skin classes and adds them; false when the skin lacks one.
  bool buildParts(std::string_view arrowClass, std::string_view bubbleClass);
  // Shows the arrow's frame of the direction (logged when the clip lacks it).
  void pointArrow(const std::string& direction);
  void dropArrow();

  std::shared_ptr<runtime::display::Clip> arrow_;
  std::optional<QXGuideBubble> bubble_;
  std::string_view who_;

 private:
  runtime::Subscription added_;
};
