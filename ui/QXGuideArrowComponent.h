#pragma once
// The beginner guide's pointing arrow: an arrow beside the area of the
// current guide step with a bubble of the step's text. It takes no input, so
// a press reaches the control beneath, and while it is visible it keeps
// itself at the top of the pop-up layer (checked every 200 ms).
//
// The guide manager adds it as a non-modal pop-up in the pop-up list; on the
// stage it loads the skin "GuideArrow" ("ArrowIcon" with the frames "left",
// "right", "up", "down", and the bubble "ClickMe"), takes the name
// "guideArrow", hides itself, places itself once and starts its timer.
// Leaving the stage stops the timer.
#include <functional>
#include <memory>
#include <optional>

#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "ui/QXGuideAreaInfo.h"
#include "ui/QXGuideOverlay.h"

class QXGuideArrowComponent : public QXGuideOverlay {
 public:
  static constexpr const char* NAME = "guideArrow";
  static constexpr double KEEP_ON_TOP_MS = 200;
  static constexpr double GAP = 2;

  // The guide manager's current area, or none when no guide runs.
  using AreaSource = std::function<std::optional<QXGuideAreaInfo>()>;

  QXGuideArrowComponent();
  void setAreaSource(AreaSource source) { areaSource_ = std::move(source); }

  void showArrow() { setVisible(true); }
  void hideArrow() { setVisible(false); }
  // Places arrow and bubble at the current area (hidden while another manor is shown).
  void moveToCurrent();

 protected:
  void loadCompleteHandler() override;
  void onRemovedFromStage(Event& event) override;

 private:
  void keepOnTop();

  AreaSource areaSource_;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
};
