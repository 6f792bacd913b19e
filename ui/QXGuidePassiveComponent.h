#pragma once
// The beginner guide's passive hints: a short sequence of explanatory
// bubbles with arrows, each shown for 4 s, after which the bus key
// "passiveGuideComplete" is executed (without arguments).
//
// Steps are taken out of the caller's own list as they are shown, so a list
// that has run to its end is empty. A sequence asked for before the skin
// ("GuideArrow": "PassiveGuideArrow" and the bubble "PassiveGuideText") has
// loaded starts, with the overlay shown, once it has. `dispose` and leaving
// the stage stop a sequence without the bus key and clear `isProcessing`, so
// that no time-out runs on for an overlay that is gone.
#include <memory>
#include <optional>
#include <vector>

#include "runtime/Loop.h"
#include "ui/QXGuideAreaInfo.h"
#include "ui/QXGuideOverlay.h"

class QXGuidePassiveComponent : public QXGuideOverlay {
 public:
  static constexpr const char* PASSIVE_GUIDE_COMPLETE = "passiveGuideComplete";
  static constexpr double ORIG_TEXTAREA_WIDTH = 120;
  static constexpr double ORIG_TEXTAREA_HEIGHT = 50;
  static constexpr std::int64_t STEP_MS = 4000;

  using Steps = std::shared_ptr<std::vector<QXGuideAreaInfo>>;

  QXGuidePassiveComponent();

  void startShowStep(Steps steps);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  void dispose();
  bool isProcessing() const { return isProcessing_; }

 protected:
  void loadCompleteHandler() override;
  void onRemovedFromStage(Event& event) override;

 private:
  void showStep(std::optional<QXGuideAreaInfo> step);
  void place(const QXGuideAreaInfo& step);
  std::optional<QXGuideAreaInfo> takeStep();
  void cancelTimeout();

  Steps guideInfos_;
  std::optional<runtime::Loop::TimerId> timeout_;
  bool startAsked_ = false;
  bool isProcessing_ = false;
};
