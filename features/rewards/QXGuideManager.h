#pragma once
// The beginner guide. The main scene calls init() once its skin has loaded
// and remove() when it is taken down; in between the manager hears every
// stage click and "checkPopPanel" and drives the two overlays: the arrow
// beside the current step's area and the hint bubbles played after a step.
//
// "checkPopPanel" (no modal screen open) re-arms: the first task line whose
// task names a guide row decides, finished lines passed over; a running
// ("ing") line starts its guide from step 0, a new one clears it. A click
// inside the current area on a control (a name beginning "btn", "mc",
// "txt", "item", "list" or "loader"; never "btn_close") moves the guide on,
// a click in a jump area jumps, a click elsewhere clears and re-arms.
//
// The line task dialog, when it shows a task that names a guide, puts the
// arrow on its award button; its closing takes the arrow off again unless
// the re-arming found a running guide.
//
// The step state lives in the run's context, so it outlasts a rebuilt main
// scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "ui/QXGuideAreaInfo.h"

class QXGuideArrowComponent;
class QXGuidePassiveComponent;
class QXSingleTaskLineInfo;
class QXUserInfo;
namespace runtime::display {
class Event;
}

class QXGuideManager {
 public:
  using ModalCount = std::function<std::size_t()>;

  void init(const QXUserInfo& account, ModalCount modalCount);
  void remove();
  bool initialized() const { return account_ != nullptr; }

  // True while the arrow shows.
  bool isInGuide() const;
  // The current step index, -1 when none.
  static std::int32_t getCurrentStep();
  // The area the arrow points at, or none when no guide is active.
  static const std::optional<QXGuideAreaInfo>& currentGuideArea();

 private:
  void onCheckPopPanel();
  void onStageClick(runtime::display::Event& event);
  void onPassiveComplete();
  // The line task dialog shows a task with a guide: the arrow points at its award button.
  void onTaskViewOpen(const std::shared_ptr<QXSingleTaskLineInfo>& line);
  void onTaskViewClosed();
  void advance();
  void showStep();
  void jump(std::int32_t step);
  void clear();

  const QXUserInfo* account_ = nullptr;
  ModalCount modalCount_;
  std::shared_ptr<QXGuideArrowComponent> arrow_;
  std::shared_ptr<QXGuidePassiveComponent> passive_;
  QXFunctionScope bus_;
  runtime::Subscription stageClick_;
};
